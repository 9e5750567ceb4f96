// Drawing objects: brushes, pens, fonts and bitmaps behind one handle table, the stock objects,
// and their creation and deletion with the system's results.
#include "platform/kernel/faults.h"
#include "platform/device.h"
#include "platform/engine/dib_format.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace gdi {

// Keeps drawing objects as shared GdiObject records found by handle, and makes, describes and
// deletes them for the Windows GDI calls. A Create call checks its arguments, fills a record, and
// addObject enters it in the table and writes the handle back into it; later calls go from handle
// to record through findObject. Stock objects take another path: stockObject builds one on first
// request, under a mutex of its own, and hands out the same one until resetStockObjects. The
// constructor and destructor count the non-stock objects, so the count follows object lifetime,
// not handle lifetime.
GdiObject::GdiObject(ObjKind k, bool isStock) : kind(k), stock(isStock) {
    if (!stock) liveCount().fetch_add(1);
}
GdiObject::~GdiObject() {
    if (!stock) liveCount().fetch_sub(1);
}

kernel::HandleTable<GdiObject>& objectTable() {
    static kernel::HandleTable<GdiObject> table(0x40000000u, 4);
    return table;
}

// Guards the changeable contents of objects and the clip of contexts. It is not recursive, so a
// function that holds it must not call another that takes it, such as GetObjectW or DeleteObject.
std::mutex& gdiMutex() {
    static std::mutex m;
    return m;
}

std::atomic<int>& liveCount() {
    static std::atomic<int> n{0};
    return n;
}

// The returned pointer shares ownership, so the object outlives a DeleteObject made while the
// caller still works with it. The kind is not checked here; callers must compare it before they
// use fields of one kind.
ObjPtr findObject(HGDIOBJ h) {
    if (!h) return nullptr;
    return objectTable().find(reinterpret_cast<uintptr_t>(h));
}

namespace {

HGDIOBJ handleOf(const ObjPtr& o) { return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr; }

// Registers a finished object. The handle is known only after the table has taken the object, so
// it is stored afterwards; DeleteObject later removes the entry by that stored handle.
ObjPtr addObject(ObjPtr o) {
    o->handle = objectTable().add(o);
    return o;
}

constexpr int kStockCount = DEFAULT_GUI_FONT + 1;
// One slot past the public indices. DEFAULT_GUI_FONT is 17, so the public slots are 0 to 17, this
// one is 18, and the array below needs 19 entries.
constexpr int kDefaultBitmapSlot = kStockCount;

// Separate from gdiMutex, and held while a stock object is built and registered, so two threads
// asking for the same index at once get one object.
std::mutex& stockMutex() {
    static std::mutex m;
    return m;
}
ObjPtr stocks[kStockCount + 1];

// The description GetObjectW gives of a stock font: the system's UI size at the device's dpi.
LOGFONTW stockLogfont(const char16_t* face, BYTE pitchAndFamily) {
    LOGFONTW lf{};
    // Adding half the divisor before dividing rounds to the nearest pixel: 96 dpi gives 1200 / 96
    // = 12, and 100 dpi gives 1248 / 96 = 13. The minus sign marks the height as that of the
    // characters, not of the whole cell.
    lf.lfHeight = -((12 * dev::config().dpi + 48) / 96);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = pitchAndFamily;
    // Stops one short of LF_FACESIZE; the record starts zeroed, so the name stays terminated even
    // when it is cut.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

ObjPtr makeStock(int index) {
    auto brush = [](COLORREF c, bool isNull) {
        auto o = std::make_shared<GdiObject>(ObjKind::Brush, true);
        o->color = c;
        o->nullStyle = isNull;
        return o;
    };
    auto pen = [](COLORREF c, bool isNull) {
        auto o = std::make_shared<GdiObject>(ObjKind::Pen, true);
        o->color = c;
        o->nullStyle = isNull;
        return o;
    };
    switch (index) {
    case WHITE_BRUSH: return brush(RGB(255, 255, 255), false);
    case LTGRAY_BRUSH: return brush(RGB(192, 192, 192), false);
    case GRAY_BRUSH: return brush(RGB(128, 128, 128), false);
    case DKGRAY_BRUSH: return brush(RGB(64, 64, 64), false);
    case BLACK_BRUSH: return brush(RGB(0, 0, 0), false);
    case NULL_BRUSH: return brush(0, true);
    case WHITE_PEN: return pen(RGB(255, 255, 255), false);
    case BLACK_PEN: return pen(RGB(0, 0, 0), false);
    case NULL_PEN: return pen(0, true);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT: {
        auto o = std::make_shared<GdiObject>(ObjKind::Font, true);
        o->font = systemEngineFont();
        o->logfont = stockLogfont(u"Tahoma", VARIABLE_PITCH | FF_SWISS);
        return o;
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: {
        auto o = std::make_shared<GdiObject>(ObjKind::Font, true);
        o->logfont = stockLogfont(u"Courier New", FIXED_PITCH | FF_MODERN);
        engine::FontRequest r;
        r.face = "Courier New";
        r.defaultEm = (12 * dev::config().dpi + 48) / 96;
        o->font = engine::openFont(r);
        return o;
    }
    case kDefaultBitmapSlot: {
        // The 1 x 1 bitmap every new memory context starts with.
        auto o = std::make_shared<GdiObject>(ObjKind::Bitmap, true);
        o->surface.resize(1, 1, 0);
        o->mono = true;
        return o;
    }
    default: return nullptr;
    }
}

}  // namespace

// Returns null for an index out of range or one makeStock does not know. Such a failure is not
// remembered, so the slot stays empty and the next call tries again.
ObjPtr stockObject(int index) {
    if (index < 0 || index > kDefaultBitmapSlot) return nullptr;
    std::lock_guard<std::mutex> lock(stockMutex());
    if (!stocks[index]) {
        ObjPtr o = makeStock(index);
        if (!o) return nullptr;
        stocks[index] = addObject(o);
    }
    return stocks[index];
}

ObjPtr defaultBitmap() { return stockObject(kDefaultBitmapSlot); }

// The next request for a slot builds a fresh object with a new table entry, using the dpi
// configured at that time. An object that someone else still holds lives on until it is released.
void resetStockObjects() {
    std::lock_guard<std::mutex> lock(stockMutex());
    for (ObjPtr& o : stocks) o.reset();
}

HFONT systemFont() { return static_cast<HFONT>(handleOf(stockObject(SYSTEM_FONT))); }

// makeStock calls this while stockMutex is held, so it must not ask for a stock object itself:
// that would lock the same mutex twice.
std::shared_ptr<engine::Font> systemEngineFont() {
    engine::FontRequest r;
    r.face = "Tahoma";
    // A handheld's UI face: an em of 12 pixels at 96 dpi gives a line of about 14 pixels.
    r.defaultEm = (12 * dev::config().dpi + 48) / 96;
    return engine::openFont(r);
}

// Turns a UTF-16 face name into UTF-8. It ends at a zero or after LF_FACESIZE units, so a name
// that fills the array without a terminator is not read past its end. U+30B4, for example, takes
// the three-byte branch and becomes E3 82 B4.
std::string utf8FaceName(const WCHAR* name) {
    std::string out;
    for (int i = 0; i < LF_FACESIZE && name[i]; ++i) {
        char32_t c = name[i];
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // face names need no surrogates
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HGDIOBJ WINAPI GetStockObject(int index) {
    // The bound is tighter than the one in stockObject, which also accepts the default bitmap's
    // slot; that one is reached through defaultBitmap, not by number.
    ObjPtr o = index >= 0 && index <= DEFAULT_GUI_FONT ? stockObject(index) : nullptr;
    if (!o) SetLastError(ERROR_INVALID_PARAMETER);
    return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    if (kernel::shouldFail(dev::Resource::Brush)) return nullptr;
    auto o = std::make_shared<GdiObject>(ObjKind::Brush, false);
    o->color = color & 0x00FFFFFF;
    return reinterpret_cast<HBRUSH>(addObject(o)->handle);
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kernel::shouldFail(dev::Resource::Pen)) return nullptr;
    auto o = std::make_shared<GdiObject>(ObjKind::Pen, false);
    o->color = color & 0x00FFFFFF;
    o->nullStyle = style == PS_NULL;
    // The dashed styles are drawn one pixel wide, as the system draws them; an inside-frame
    // pen is drawn as a solid one.
    o->penWidth = std::max(width, 1);
    o->penStyle = style == PS_INSIDEFRAME ? PS_SOLID : style;
    if (o->penStyle != PS_SOLID && o->penStyle != PS_NULL) o->penWidth = 1;
    return reinterpret_cast<HPEN>(addObject(o)->handle);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* logpen) {
    if (!logpen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Only the x of the width point counts. The style is checked in CreatePen.
    return CreatePen(static_cast<int>(logpen->lopnStyle), logpen->lopnWidth.x, logpen->lopnColor);
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kernel::shouldFail(dev::Resource::Brush)) return nullptr;
    auto o = std::make_shared<GdiObject>(ObjKind::Brush, false);
    o->brushStyle = BS_HATCHED;
    o->hatch = hatch;
    o->color = color & 0x00FFFFFF;
    return reinterpret_cast<HBRUSH>(addObject(o)->handle);
}

// The brush keeps a copy of the bitmap's pixels: the bitmap may be deleted, or drawn on, after.
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    ObjPtr b = findObject(bitmap);
    if (!b || b->kind != ObjKind::Bitmap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (kernel::shouldFail(dev::Resource::Brush)) return nullptr;
    auto o = std::make_shared<GdiObject>(ObjKind::Brush, false);
    o->brushStyle = BS_PATTERN;
    {
        std::lock_guard<std::mutex> lock(gdiMutex());
        if (b->dib) syncDibIn(*b);
        o->pattern = b->surface;
        o->monoPattern = b->mono;
    }
    return reinterpret_cast<HBRUSH>(addObject(o)->handle);
}

// A packed DIB's colours are the pattern's own, whatever its depth.
HBRUSH WINAPI CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
    if (!packedDib || usage > DIB_PAL_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto* p = static_cast<const uint8_t*>(packedDib);
    // The program's record holds the header, the table and the bits its header describes.
    const size_t table = engine::dibTableSize(p, 124 + 3 * sizeof(DWORD) + 256 * sizeof(RGBQUAD));
    const size_t bits = table ? engine::dibBitsSize(p, table) : 0;
    engine::DecodedImage image;
    std::string why;
    if (table == 0 || !engine::decodeDib(p, table + bits, &image, &why)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kernel::shouldFail(dev::Resource::Brush)) return nullptr;
    auto o = std::make_shared<GdiObject>(ObjKind::Brush, false);
    o->brushStyle = BS_DIBPATTERNPT;
    o->pattern.resize(image.width, image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) o->pattern.pixels[i] = image.pixels[i] & 0x00FFFFFF;
    return reinterpret_cast<HBRUSH>(addObject(o)->handle);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* logbrush) {
    if (!logbrush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (logbrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(logbrush->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(logbrush->lbHatch), logbrush->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(logbrush->lbHatch));
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8:
        return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(logbrush->lbHatch), LOWORD(logbrush->lbColor));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null name leaves the face empty, and a long one is cut to LF_FACESIZE - 1 units.
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = faceName[i];
    return CreateFontIndirectW(&lf);
}

int WINAPI GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    ObjPtr o = findObject(object);
    if (!o || o->kind == ObjKind::Region) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // Each object's description; a buffer too small for it takes what fits of it, as the
    // system's does, and a null buffer asks for its size.
    auto give = [&](const void* record, int recordSize) {
        if (!buffer) return recordSize;
        if (size <= 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        int n = std::min(size, recordSize);
        std::memcpy(buffer, record, static_cast<size_t>(n));
        return n;
    };
    std::lock_guard<std::mutex> lock(gdiMutex());
    switch (o->kind) {
    case ObjKind::Pen: {
        LOGPEN lp{static_cast<UINT>(o->nullStyle ? PS_NULL : o->penStyle), POINT{o->penWidth, 0}, o->color};
        return give(&lp, sizeof lp);
    }
    case ObjKind::Brush: {
        LOGBRUSH lb{static_cast<UINT>(o->nullStyle ? BS_NULL : o->brushStyle), o->color,
                    static_cast<ULONG_PTR>(o->brushStyle == BS_HATCHED ? o->hatch : 0)};
        return give(&lb, sizeof lb);
    }
    case ObjKind::Font: return give(&o->logfont, sizeof o->logfont);
    case ObjKind::Bitmap: {
        DIBSECTION ds{};
        ds.dsBm.bmWidth = o->surface.width;
        ds.dsBm.bmHeight = o->surface.height;
        ds.dsBm.bmPlanes = 1;
        if (o->dib) {
            ds.dsBm.bmBitsPixel = o->dib->header.biBitCount;
            ds.dsBm.bmWidthBytes = o->dib->stride;
            ds.dsBm.bmBits = o->dib->bits.data();
            ds.dsBmih = o->dib->header;
            ds.dsBmih.biSizeImage = static_cast<DWORD>(o->dib->bits.size());
            if (buffer && size >= static_cast<int>(sizeof ds)) return give(&ds, sizeof ds);
        } else {
            // Rows of a device-dependent bitmap are padded to 16 bits.
            ds.dsBm.bmBitsPixel = o->mono ? 1 : 32;
            ds.dsBm.bmWidthBytes = o->mono ? (o->surface.width + 15) / 16 * 2 : o->surface.width * 4;
        }
        return give(&ds.dsBm, sizeof ds.dsBm);
    }
    case ObjKind::Region: break;
    }
    return 0;
}

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* logfont) {
    if (!logfont) return nullptr;
    if (kernel::shouldFail(dev::Resource::Font)) return nullptr;
    engine::FontRequest r;
    r.face = utf8FaceName(logfont->lfFaceName);
    r.japanese = logfont->lfCharSet == SHIFTJIS_CHARSET;
    r.height = logfont->lfHeight;
    r.defaultEm = (12 * dev::config().dpi + 48) / 96;
    r.weight = logfont->lfWeight == FW_DONTCARE ? FW_NORMAL : logfont->lfWeight;
    r.italic = logfont->lfItalic != 0;
    auto font = engine::openFont(r);
    if (!font) return nullptr;
    auto o = std::make_shared<GdiObject>(ObjKind::Font, false);
    o->logfont = *logfont;
    o->font = std::move(font);
    o->request = r;
    return reinterpret_cast<HFONT>(addObject(o)->handle);
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    ObjPtr o = findObject(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (o->stock) return TRUE;
    // A bitmap in a context is refused, as the system does; a pen, brush or font in a context
    // loses its handle now and is freed when the context lets go of it.
    std::lock_guard<std::mutex> lock(gdiMutex());
    if (o->kind == ObjKind::Bitmap && o->selectedIn > 0) return FALSE;
    // Takes away the handle only. The local pointer was declared before the lock, so if it is the
    // last owner the object is destroyed after the mutex is released.
    objectTable().remove(o->handle);
    return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    if (ObjPtr o = findObject(object)) {
        switch (o->kind) {
        case ObjKind::Brush: return OBJ_BRUSH;
        case ObjKind::Pen: return OBJ_PEN;
        case ObjKind::Font: return OBJ_FONT;
        case ObjKind::Bitmap: return OBJ_BITMAP;
        case ObjKind::Region: return OBJ_REGION;
        }
    }
    // Contexts are looked up apart from objects, so a handle that is no object gets a second try
    // here before it is called invalid.
    if (DcPtr dc = findDc(static_cast<HDC>(object))) return dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

}  // extern "C"

namespace dev {
// Includes objects whose handle is already deleted but which something still holds; stock objects
// are left out.
int liveGdiObjects() { return gdi::liveCount().load(); }
}  // namespace dev
