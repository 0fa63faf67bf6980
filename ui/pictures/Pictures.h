#pragma once
// The program's pictures: the button glyphs, the menu bitmaps, the application
// icon and the About box picture. They are pixel art kept as XPM files beside
// this one (AddBBtn.xpm, ...), compiled in.
//
// Pixel art must only ever be enlarged by whole factors and without smoothing,
// so the icons built here draw every size on demand from the art, pixel by
// pixel: at a scale factor of 2 the window gets an exact 2x copy instead of a
// blurred small one. Functions returning QImage work without a QGuiApplication; those
// returning QPixmap or QIcon need one.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture with every pixel of its bottom-left pixel's colour made fully
// transparent, and nothing else changed; in ARGB32. A button glyph or menu
// bitmap stores its background as a real colour, and this rule turns it into
// the transparent part, as the old toolkit did.
QImage TransparentBottomLeft(const QImage& picture);

// The glyph of a bitmap button, by the button's name ("AddBBtn", "ClearBBtn",
// "ClearAllBBtn", "ExitBBtn"): the stored strip of two square images is split,
// the left one serving QIcon::Normal and QIcon::Active (normal and pressed),
// the right one QIcon::Disabled; both get the bottom-left transparency.
// availableSizes().first() is the glyph's own size (18x18 or 16x16): give the
// button that icon size, since any other size is drawn scaled and blurred.
// A null icon for an unknown name.
QIcon ButtonGlyph(const QString& buttonName);

// The bitmap of a menu item, by the item's name ("miExit", "miAbout"), with
// the bottom-left transparency, for QIcon::Normal and QIcon::Active; 16x16 is
// its own size. A null icon for an unknown name.
QIcon MenuBitmap(const QString& itemName);

// The sizes ApplicationIcon() lists, smallest first: 16 to 64, what a window
// manager is handed (times the screen's scale factor) for title bars and task
// switchers. Larger ones, like the desktop entry's, are drawn when asked for.
QList<int> ApplicationIconSizes();

// The application icon at `size` x `size` pixels with its transparency: the
// 32x32 art enlarged by size / 32 when size is a multiple of 32, otherwise the
// 16x16 art enlarged by size / 16; pixels replicated, never smoothed. A null
// image when size is not a positive multiple of 16.
QImage ApplicationIconImage(int size);

// The application icon, for the window title bar and the task switcher:
// listed at ApplicationIconSizes(), drawn at every size ApplicationIconImage()
// gives, and at any other size from the art that reaches it by the largest
// whole factor.
QIcon ApplicationIcon();

// The About box picture, 32x32 and opaque.
QPixmap ProgramPicture();
