#pragma once
// The forms' font. The layout was drawn for "MS Sans Serif" at 11 pixels, which
// does not exist here and would fall back to DejaVu Sans, about 14 % too wide for
// the fixed label and field positions; Liberation Sans (or Arimo, the same
// design) has the right metrics.

#include <QFont>

// 11 pixels high, regular, in Liberation Sans, Arimo or "MS Sans Serif", the
// first installed: the default font of every form.
QFont FormFont();
