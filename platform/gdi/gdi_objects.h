// The drawing layer's own records: drawing objects and device contexts behind their handle
// tables, and the one lock that keeps a context's state and its drawing consistent. Private to
// platform/gdi.
#pragma once

#include "platform/kernel/handles.h"
#include "platform/engine/font.h"
#include "platform/engine/region.h"
#include "platform/engine/surface.h"
#include "platform/gdi/mapping.h"
#include "platform/winapi.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gdi {

enum class ObjKind { Brush, Pen, Font, Bitmap, Region };

// A device-independent bitmap's own bits, in its own row order and depth. The object's surface
// stays what the drawing calls work on: the two are made equal before and after every call on
// the bitmap (syncDibIn, syncDibOut), so the program may read and write the bits between calls.
struct DibBits {
    BITMAPINFOHEADER header{};  // as created: biHeight < 0 top-down
    std::vector<uint8_t> bits;
    int stride = 0;  // bytes per row
};

struct GdiObject {
    ObjKind kind;
    bool stock = false;       // never freed by DeleteObject
    uintptr_t handle = 0;     // value in the object table
    COLORREF color = 0;       // brush and pen colour
    bool nullStyle = false;   // NULL_BRUSH, PS_NULL: draws nothing
    LOGFONTW logfont{};       // font as asked for
    std::shared_ptr<engine::Font> font;  // font as resolved
    engine::FontRequest request;  // font: what was asked of the engine (again at other scales)
    engine::Surface surface;  // bitmap pixels
    int selectedIn = 0;       // bitmap: contexts holding it (a bitmap lives in one at a time)
    int penStyle = PS_SOLID;  // pen: PS_*
    int penWidth = 1;         // pen: pixels
    engine::Region region;    // region: device coordinates, canonical bands
    std::unique_ptr<DibBits> dib;  // bitmap made by CreateDIBSection
    bool mono = false;        // bitmap: one bit a pixel, every pixel black or white
    int brushStyle = BS_SOLID;  // brush: BS_SOLID, BS_HATCHED or BS_PATTERN (nullStyle: BS_NULL)
    int hatch = 0;            // brush: HS_* of a hatched brush
    engine::Surface pattern;  // brush: a pattern brush's pixels (its own copy)
    bool monoPattern = false; // brush: the pattern is monochrome, drawn in text and background colours

    GdiObject(ObjKind k, bool isStock);
    ~GdiObject();
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
};
using ObjPtr = std::shared_ptr<GdiObject>;

enum class DcKind { Window, Paint, Screen, Memory, Frame };  // Frame: GetWindowDC

struct DeviceContext {
    // Fixed before the context is in the table, read by any thread without the lock:
    DcKind kind;
    HWND hwnd = nullptr;        // Window and Paint contexts
    RECT paintRect{};           // Paint: the update rectangle, client coordinates
    uintptr_t handle = 0;
    bool created = false;       // made by CreateDC or CreateIC: freed by DeleteDC
    bool information = false;   // CreateIC: answers questions, draws nothing
    // Guarded by gdiMutex():
    bool drawsWhenLocked = false;  // GetDCEx's DCX_LOCKWINDOWUPDATE
    bool limited = false;       // GetDCEx's region: visible only within limit
    engine::Region limit;       // that region, device coordinates
    ObjPtr brush, pen, font, bitmap;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    POINT penPos{0, 0};
    UINT textAlign = 0;        // TA_*
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int rop2 = R2_COPYPEN;     // the foreground mix of pens and fills
    POINT brushOrg{0, 0};      // device pixels: where patterns start
    int charExtra = 0;         // logical units added after every character
    Mapping map;               // logical to device coordinates
    bool clipped = false;      // a clipping region is selected
    engine::Region clip;       // that region, device coordinates
    std::vector<struct SavedDc> saved;  // SaveDC's states, oldest first

    explicit DeviceContext(DcKind k);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
};
using DcPtr = std::shared_ptr<DeviceContext>;

// What SaveDC keeps and RestoreDC puts back (the selected bitmap stays where it is).
struct SavedDc {
    ObjPtr brush, pen, font;
    int bkMode;
    COLORREF bkColor, textColor;
    POINT penPos;
    UINT textAlign;
    int polyFillMode, stretchMode;
    int rop2;
    POINT brushOrg;
    int charExtra;
    Mapping map;
    bool clipped;
    engine::Region clip;
};

// Brings a DIB section's surface up to date with its bits, and its bits with its surface.
// Under gdiMutex.
void syncDibIn(GdiObject& bitmap);
void syncDibOut(GdiObject& bitmap);

// A pen that is not drawn by the plain one-pixel solid loops.
inline bool styledPen(const GdiObject& pen) { return pen.penWidth > 1 || pen.penStyle != PS_SOLID; }
// Draws the pen along the points (surface coordinates) in the context's style and mix: the
// last point left out unless closed. Under the draw scope.
class DrawScope;
class ShapePlotter;
struct Target;
struct Drawing;
void strokePath(ShapePlotter& plot, const Target& t, const DeviceContext& dc, const POINT* points,
                size_t count, bool closed);
void strokeLines(DrawScope& scope, const Drawing& d, const POINT* points, size_t count, bool closed);

kernel::HandleTable<GdiObject>& objectTable();
kernel::HandleTable<DeviceContext>& dcTable();
// Guards every context's state and every bitmap's pixels. Never held while calling into the
// window manager's locks other than screenMutex(), which is always taken after it.
std::mutex& gdiMutex();
std::atomic<int>& liveCount();

ObjPtr findObject(HGDIOBJ h);
// A brush handle, or a system colour given as (HBRUSH)(COLOR_x + 1); null for anything else.
ObjPtr findBrush(HBRUSH brush);
void resetSysColorBrushes();
DcPtr findDc(HDC h);
// The stock object of a GetStockObject index, or of the default bitmap; made on first use.
ObjPtr stockObject(int index);
// A new bitmap object of black pixels, in the table; null when the size is refused (beyond
// 32767 pixels a side or 2^26 in all) or memory runs out.
ObjPtr makeBitmap(int width, int height, bool mono);
ObjPtr defaultBitmap();
void resetStockObjects();
// The system font's face at the device's dpi.
std::shared_ptr<engine::Font> systemEngineFont();
std::string utf8FaceName(const WCHAR* name);
// The font a context draws with (its selected font, else the system font) at the size its
// mapping gives the font's logical height; null only when no font is installed. Call under the
// lock.
engine::Font* dcFont(const DeviceContext& dc);

// Where a context's drawing lands, computed afresh for each call so that a window moved or
// covered since GetDC is drawn correctly. Must be taken without gdiMutex held (it asks the
// window manager).
struct Target {
    engine::Surface* surface = nullptr;
    POINT origin{0, 0};
    engine::Region clip;  // surface coordinates, within the surface
    bool onScreen = false;
    bool mono = false;    // the target is a monochrome bitmap
    ObjPtr bitmap;        // keeps a memory context's bitmap alive for the call
    Mapping map;          // the context's mapping when the call began
};
bool resolveTarget(const DcPtr& dc, Target* out);

// A drawing call's context and where it lands.
struct Drawing {
    DcPtr dc;
    Target target;
};
// Finds the context (ERROR_INVALID_HANDLE when there is none) and resolves its target.
bool beginDrawing(HDC h, Drawing* d);

// A drawing call in progress: holds gdiMutex (and screenMutex for the screen) and collects the
// screen area touched, marked dirty on destruction.
class DrawScope {
public:
    // readsScreen: the call also reads the screen (a blit from a window context).
    explicit DrawScope(const Target& t, bool readsScreen = false);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
    void touched(const RECT& surfaceRect);

private:
    const Target& target_;
    std::unique_lock<std::mutex> gdiLock_, screenLock_;
    RECT dirty_{0, 0, 0, 0};
};

// A rectangle in the context's device coordinates moved to the surface's, saturating far-off
// values.
RECT toSurface(const Target& t, const RECT& r);
// A rectangle in the context's logical coordinates on the surface, in order.
inline RECT logicalToSurface(const Target& t, const RECT& r) { return toSurface(t, deviceRect(t.map, r)); }

}  // namespace gdi
