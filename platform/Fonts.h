#pragma once
// The forms' font. The layout was drawn for "MS Sans Serif" at 11 pixels, which
// does not exist here and would fall back to DejaVu Sans, about 14 % too wide for
// the fixed label and field positions; Liberation Sans has the right metrics.

#include <QFont>

// Maps "MS Sans Serif" to Liberation Sans; idempotent.
void InstallFontSubstitutes();

// "MS Sans Serif", 11 pixels high, regular: the default font of every form.
QFont FormFont();
