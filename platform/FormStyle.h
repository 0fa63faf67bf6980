#pragma once
// The forms' style: Fusion, the style the fixed layouts were measured in.
//
// One difference: the two icons of a menu bar's overflow button are read from
// Qt's resources only when first measured or drawn, not when the menu bar asks
// for them in its constructor. Reading a picture file makes Qt open every image
// format plug-in (and the libraries they need) to ask whether it reads it, and
// the button is shown only when the menus do not fit on the bar.

#include <QStyle>

// A new style object, for QApplication::setStyle().
QStyle* CreateFormStyle();
