#pragma once
// Showing a dialog modally over the whole application.

class QDialog;

// Releases any mouse grab (a button held down springs back), runs the dialog's
// own loop with every other window blocked, and then gives the keyboard back to
// the window and control that had it: without a window manager (offscreen, a
// bare X server) nothing re-activates the previous window on its own. Returns
// the dialog's result.
int ShowModal(QDialog& dialog);
