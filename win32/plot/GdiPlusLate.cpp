// GDI+'s flat functions that this program calls (through the GDI+ classes of
// <gdiplus.h>), each bound to gdiplus.dll's own at its first call: GDI+ is
// loaded when the first plot is drawn, not at start-up (linked, it would cost
// every start under wine about a tenth of a second). Not a delay-load import
// library: binutils' stub for those does not keep the registers of float
// arguments at the first call, and GDI+ takes its coordinates in them.
//
// A GDI+ function the program comes to call and this file lacks is an
// undefined reference at link time: add it here, as these are.

#include "win32/LateDll.h"

#include <gdiplus.h>

namespace {
template <class Function>
Function* Bound(Function*& bound, const char* name)
{
    if (!bound)
        bound = LateFunction<Function>(L"gdiplus.dll", name);
    return bound;
}
} // namespace

namespace Gdiplus {
extern "C" {

GpStatus WINGDIPAPI GdiplusStartup(ULONG_PTR* a, const GdiplusStartupInput* b, GdiplusStartupOutput* c)
{
    static decltype(GdiplusStartup)* bound = nullptr;
    return Bound(bound, "GdiplusStartup")(a, b, c);
}

} // extern "C"

namespace DllExports {
extern "C" {

void* WINGDIPAPI GdipAlloc(size_t a)
{
    static decltype(GdipAlloc)* bound = nullptr;
    return Bound(bound, "GdipAlloc")(a);
}

GpStatus WINGDIPAPI GdipBitmapLockBits(GpBitmap* a, const GpRect* b, UINT c, PixelFormat d, BitmapData* e)
{
    static decltype(GdipBitmapLockBits)* bound = nullptr;
    return Bound(bound, "GdipBitmapLockBits")(a, b, c, d, e);
}

GpStatus WINGDIPAPI GdipBitmapUnlockBits(GpBitmap* a, BitmapData* b)
{
    static decltype(GdipBitmapUnlockBits)* bound = nullptr;
    return Bound(bound, "GdipBitmapUnlockBits")(a, b);
}

GpStatus WINGDIPAPI GdipCloneBrush(GpBrush* a, GpBrush** b)
{
    static decltype(GdipCloneBrush)* bound = nullptr;
    return Bound(bound, "GdipCloneBrush")(a, b);
}

GpStatus WINGDIPAPI GdipCloneImage(GpImage* a, GpImage** b)
{
    static decltype(GdipCloneImage)* bound = nullptr;
    return Bound(bound, "GdipCloneImage")(a, b);
}

GpStatus WINGDIPAPI GdipCreateBitmapFromScan0(INT a, INT b, INT c, PixelFormat d, BYTE* e, GpBitmap** f)
{
    static decltype(GdipCreateBitmapFromScan0)* bound = nullptr;
    return Bound(bound, "GdipCreateBitmapFromScan0")(a, b, c, d, e, f);
}

GpStatus WINGDIPAPI GdipCreateMatrix2(REAL a, REAL b, REAL c, REAL d, REAL e, REAL f, GpMatrix** g)
{
    static decltype(GdipCreateMatrix2)* bound = nullptr;
    return Bound(bound, "GdipCreateMatrix2")(a, b, c, d, e, f, g);
}

GpStatus WINGDIPAPI GdipCreatePen1(ARGB a, REAL b, GpUnit c, GpPen** d)
{
    static decltype(GdipCreatePen1)* bound = nullptr;
    return Bound(bound, "GdipCreatePen1")(a, b, c, d);
}

GpStatus WINGDIPAPI GdipCreateSolidFill(ARGB a, GpSolidFill** b)
{
    static decltype(GdipCreateSolidFill)* bound = nullptr;
    return Bound(bound, "GdipCreateSolidFill")(a, b);
}

GpStatus WINGDIPAPI GdipDeleteBrush(GpBrush* a)
{
    static decltype(GdipDeleteBrush)* bound = nullptr;
    return Bound(bound, "GdipDeleteBrush")(a);
}

GpStatus WINGDIPAPI GdipDeleteGraphics(GpGraphics* a)
{
    static decltype(GdipDeleteGraphics)* bound = nullptr;
    return Bound(bound, "GdipDeleteGraphics")(a);
}

GpStatus WINGDIPAPI GdipDeleteMatrix(GpMatrix* a)
{
    static decltype(GdipDeleteMatrix)* bound = nullptr;
    return Bound(bound, "GdipDeleteMatrix")(a);
}

GpStatus WINGDIPAPI GdipDeletePen(GpPen* a)
{
    static decltype(GdipDeletePen)* bound = nullptr;
    return Bound(bound, "GdipDeletePen")(a);
}

GpStatus WINGDIPAPI GdipDisposeImage(GpImage* a)
{
    static decltype(GdipDisposeImage)* bound = nullptr;
    return Bound(bound, "GdipDisposeImage")(a);
}

GpStatus WINGDIPAPI GdipDrawEllipse(GpGraphics* a, GpPen* b, REAL c, REAL d, REAL e, REAL f)
{
    static decltype(GdipDrawEllipse)* bound = nullptr;
    return Bound(bound, "GdipDrawEllipse")(a, b, c, d, e, f);
}

GpStatus WINGDIPAPI GdipDrawLine(GpGraphics* a, GpPen* b, REAL c, REAL d, REAL e, REAL f)
{
    static decltype(GdipDrawLine)* bound = nullptr;
    return Bound(bound, "GdipDrawLine")(a, b, c, d, e, f);
}

GpStatus WINGDIPAPI GdipDrawLines(GpGraphics* a, GpPen* b, const GpPointF* c, INT d)
{
    static decltype(GdipDrawLines)* bound = nullptr;
    return Bound(bound, "GdipDrawLines")(a, b, c, d);
}

GpStatus WINGDIPAPI GdipDrawPolygon(GpGraphics* a, GpPen* b, const GpPointF* c, INT d)
{
    static decltype(GdipDrawPolygon)* bound = nullptr;
    return Bound(bound, "GdipDrawPolygon")(a, b, c, d);
}

GpStatus WINGDIPAPI GdipFillEllipse(GpGraphics* a, GpBrush* b, REAL c, REAL d, REAL e, REAL f)
{
    static decltype(GdipFillEllipse)* bound = nullptr;
    return Bound(bound, "GdipFillEllipse")(a, b, c, d, e, f);
}

GpStatus WINGDIPAPI GdipFillPolygon(GpGraphics* a, GpBrush* b, const GpPointF* c, INT d, GpFillMode e)
{
    static decltype(GdipFillPolygon)* bound = nullptr;
    return Bound(bound, "GdipFillPolygon")(a, b, c, d, e);
}

GpStatus WINGDIPAPI GdipFillRectangle(GpGraphics* a, GpBrush* b, REAL c, REAL d, REAL e, REAL f)
{
    static decltype(GdipFillRectangle)* bound = nullptr;
    return Bound(bound, "GdipFillRectangle")(a, b, c, d, e, f);
}

GpStatus WINGDIPAPI GdipFlush(GpGraphics* a, GpFlushIntention b)
{
    static decltype(GdipFlush)* bound = nullptr;
    return Bound(bound, "GdipFlush")(a, b);
}

void WINGDIPAPI GdipFree(VOID* a)
{
    static decltype(GdipFree)* bound = nullptr;
    Bound(bound, "GdipFree")(a);
}

GpStatus WINGDIPAPI GdipGetImageEncoders(UINT a, UINT b, ImageCodecInfo* c)
{
    static decltype(GdipGetImageEncoders)* bound = nullptr;
    return Bound(bound, "GdipGetImageEncoders")(a, b, c);
}

GpStatus WINGDIPAPI GdipGetImageEncodersSize(UINT* a, UINT* b)
{
    static decltype(GdipGetImageEncodersSize)* bound = nullptr;
    return Bound(bound, "GdipGetImageEncodersSize")(a, b);
}

GpStatus WINGDIPAPI GdipGetImageGraphicsContext(GpImage* a, GpGraphics** b)
{
    static decltype(GdipGetImageGraphicsContext)* bound = nullptr;
    return Bound(bound, "GdipGetImageGraphicsContext")(a, b);
}

GpStatus WINGDIPAPI GdipGraphicsClear(GpGraphics* a, ARGB b)
{
    static decltype(GdipGraphicsClear)* bound = nullptr;
    return Bound(bound, "GdipGraphicsClear")(a, b);
}

GpStatus WINGDIPAPI GdipSaveImageToStream(GpImage* a, IStream* b, const CLSID* c, const EncoderParameters* d)
{
    static decltype(GdipSaveImageToStream)* bound = nullptr;
    return Bound(bound, "GdipSaveImageToStream")(a, b, c, d);
}

GpStatus WINGDIPAPI GdipSetPenDashArray(GpPen* a, const REAL* b, INT c)
{
    static decltype(GdipSetPenDashArray)* bound = nullptr;
    return Bound(bound, "GdipSetPenDashArray")(a, b, c);
}

GpStatus WINGDIPAPI GdipSetPenLineCap197819(GpPen* a, GpLineCap b, GpLineCap c, GpDashCap d)
{
    static decltype(GdipSetPenLineCap197819)* bound = nullptr;
    return Bound(bound, "GdipSetPenLineCap197819")(a, b, c, d);
}

GpStatus WINGDIPAPI GdipSetPenLineJoin(GpPen* a, GpLineJoin b)
{
    static decltype(GdipSetPenLineJoin)* bound = nullptr;
    return Bound(bound, "GdipSetPenLineJoin")(a, b);
}

GpStatus WINGDIPAPI GdipSetPixelOffsetMode(GpGraphics* a, PixelOffsetMode b)
{
    static decltype(GdipSetPixelOffsetMode)* bound = nullptr;
    return Bound(bound, "GdipSetPixelOffsetMode")(a, b);
}

GpStatus WINGDIPAPI GdipSetSmoothingMode(GpGraphics* a, SmoothingMode b)
{
    static decltype(GdipSetSmoothingMode)* bound = nullptr;
    return Bound(bound, "GdipSetSmoothingMode")(a, b);
}

GpStatus WINGDIPAPI GdipSetWorldTransform(GpGraphics* a, GpMatrix* b)
{
    static decltype(GdipSetWorldTransform)* bound = nullptr;
    return Bound(bound, "GdipSetWorldTransform")(a, b);
}

} // extern "C"
} // namespace DllExports
} // namespace Gdiplus
