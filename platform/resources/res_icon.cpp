// Icons: RT_GROUP_ICON directories and their RT_ICON images (DIBs with a BITMAPINFOHEADER,
// 1/4/8/24/32 bits per pixel, XOR colour and AND transparency masks), the choice of the image
// nearest the system's icon size, DrawIconEx blending them into a context's target, and the
// system's cursors (LoadCursorW).
#include "platform/kernel/handles.h"
#include "platform/device.h"
#include "platform/engine/surface.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"
#include "platform/user/wm_internal.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

constexpr int MAX_ICON_SIDE = 256;       // pixels
constexpr int STANDARD_ICON_SIDE = 32;   // pixels at 96 dpi
constexpr size_t BITMAPINFOHEADER_SIZE = 40;

struct Icon {
    int width = 0, height = 0;    // pixels
    std::vector<uint32_t> argb;   // straight alpha in the top byte, then R, G, B; top row first
};

struct IconStore {
    kernel::HandleTable<Icon> table{0x00A20000};
    std::mutex mutex;
    std::map<const uint8_t*, HICON> shared;  // LoadIconW's icons, one per group resource
    std::map<uint32_t, HICON> system;        // system icons and cursors, by kind << 16 | number
};
IconStore& store() {
    static IconStore s;
    return s;
}

struct DirEntry {
    int width, height;  // pixels
    WORD bitCount;
    WORD id;            // RT_ICON name
};

std::vector<DirEntry> readDirectory(const uint8_t* data, size_t size) {
    std::vector<DirEntry> out;
    res::ByteReader r(data, size);
    WORD reserved, type, count;
    if (!r.u16(&reserved) || !r.u16(&type) || !r.u16(&count) || type != 1) return out;
    for (WORD i = 0; i < count; ++i) {
        BYTE w, h, colors, pad;
        WORD planes, bits, id;
        DWORD bytes;
        if (!r.u8(&w) || !r.u8(&h) || !r.u8(&colors) || !r.u8(&pad) || !r.u16(&planes) ||
            !r.u16(&bits) || !r.u32(&bytes) || !r.u16(&id))
            break;
        out.push_back(DirEntry{w ? w : 256, h ? h : 256, bits, id});
    }
    return out;
}

int desiredSide() {
    int side = GetSystemMetrics(SM_CXICON);
    if (side > 0) return side;
    return (STANDARD_ICON_SIDE * dev::config().dpi + 48) / 96;
}

// The exact size if there is one, else the smallest larger, else the largest; the most colours
// among images of that size.
const DirEntry* choose(const std::vector<DirEntry>& entries, int side) {
    const DirEntry* best = nullptr;
    auto rank = [side](const DirEntry& e) {
        if (e.width == side) return 0;
        if (e.width > side) return 1;
        return 2;
    };
    for (const DirEntry& e : entries) {
        if (!best) { best = &e; continue; }
        int re = rank(e), rb = rank(*best);
        if (re != rb) { if (re < rb) best = &e; continue; }
        if (e.width != best->width) {
            bool better = re == 1 ? e.width < best->width : e.width > best->width;
            if (better) best = &e;
            continue;
        }
        if (e.bitCount > best->bitCount) best = &e;
    }
    return best;
}

bool decodeImage(const uint8_t* data, size_t size, Icon* icon) {
    res::ByteReader r(data, size);
    DWORD headerSize, compression, sizeImage, clrUsed, clrImportant;
    LONG width, doubledHeight, xppm, yppm;
    WORD planes, bpp;
    if (!r.u32(&headerSize) || headerSize < BITMAPINFOHEADER_SIZE || !r.i32(&width) ||
        !r.i32(&doubledHeight) || !r.u16(&planes) || !r.u16(&bpp) || !r.u32(&compression) ||
        !r.u32(&sizeImage) || !r.i32(&xppm) || !r.i32(&yppm) || !r.u32(&clrUsed) ||
        !r.u32(&clrImportant) || !r.seek(headerSize))
        return false;
    int w = width, h = doubledHeight / 2;
    if (compression != BI_RGB || w <= 0 || h <= 0 || w > MAX_ICON_SIDE || h > MAX_ICON_SIDE)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;

    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        size_t n = clrUsed ? std::min<size_t>(clrUsed, size_t{1} << bpp) : size_t{1} << bpp;
        palette.assign(size_t{1} << bpp, 0);
        for (size_t i = 0; i < n; ++i) {
            BYTE b, g, rr, x;
            if (!r.u8(&b) || !r.u8(&g) || !r.u8(&rr) || !r.u8(&x)) return false;
            palette[i] = (static_cast<uint32_t>(rr) << 16) | (g << 8) | b;
        }
    }
    size_t xorStride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    size_t andStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    if (r.remaining() / xorStride < static_cast<size_t>(h)) return false;
    const uint8_t* xorBits = r.here();
    r.skip(xorStride * h);
    // A 32-bit image may leave its mask out; the others cannot be drawn without one.
    const uint8_t* andBits = r.remaining() / andStride >= static_cast<size_t>(h) ? r.here() : nullptr;
    if (!andBits && bpp != 32) return false;

    icon->width = w;
    icon->height = h;
    icon->argb.assign(static_cast<size_t>(w) * h, 0);
    bool anyAlpha = false;
    for (int fy = 0; fy < h; ++fy) {
        const uint8_t* row = xorBits + xorStride * fy;
        uint32_t* out = icon->argb.data() + static_cast<size_t>(h - 1 - fy) * w;
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            switch (bpp) {
            case 1: px = palette[(row[x / 8] >> (7 - x % 8)) & 1] | 0xFF000000u; break;
            case 4: px = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF] | 0xFF000000u; break;
            case 8: px = palette[row[x]] | 0xFF000000u; break;
            case 24: {
                const uint8_t* p = row + 3 * x;
                px = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
                break;
            }
            default: {
                const uint8_t* p = row + 4 * x;
                px = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
                     (p[1] << 8) | p[0];
                anyAlpha = anyAlpha || p[3] != 0;
                break;
            }
            }
            out[x] = px;
        }
    }
    // The mask decides transparency unless a 32-bit image carries alpha of its own.
    if (andBits && !(bpp == 32 && anyAlpha)) {
        for (int fy = 0; fy < h; ++fy) {
            const uint8_t* row = andBits + andStride * fy;
            uint32_t* out = icon->argb.data() + static_cast<size_t>(h - 1 - fy) * w;
            for (int x = 0; x < w; ++x) {
                bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
                out[x] = (out[x] & 0x00FFFFFFu) | (transparent ? 0 : 0xFF000000u);
            }
        }
    }
    return true;
}

void blend(uint32_t* dst, uint32_t src) {
    uint32_t a = src >> 24;
    if (a == 0) return;
    if (a == 255) { *dst = src & 0x00FFFFFFu; return; }
    uint32_t d = *dst, out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t s = (src >> shift) & 0xFF, t = (d >> shift) & 0xFF;
        out |= ((s * a + t * (255 - a) + 127) / 255) << shift;
    }
    *dst = out;
}

}  // namespace

namespace res {
bool iconSize(HICON icon, SIZE* out) {
    auto i = store().table.find(reinterpret_cast<uintptr_t>(icon));
    if (!i) return false;
    *out = SIZE{i->width, i->height};
    return true;
}

HICON systemIcon(bool cursor, WORD id) {
    IconStore& s = store();
    const uint32_t key = (cursor ? 0x10000u : 0u) | id;
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.system.find(key);
    if (it != s.system.end()) return it->second;
    const int side = desiredSide();
    auto icon = std::make_shared<Icon>();
    icon->argb = systemImage(cursor, id, side);
    if (icon->argb.empty()) return nullptr;
    icon->width = icon->height = side;
    HICON h = reinterpret_cast<HICON>(s.table.add(std::move(icon)));
    s.system[key] = h;
    return h;
}

void resetIcons() {
    IconStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.shared.clear();
    s.system.clear();
    s.table.clear();
}
}  // namespace res

extern "C" {

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    // The system's icons; a null instance also names the program's own module here, so other
    // numbers go on to the program's icons.
    if (!instance && IS_INTRESOURCE(name))
        if (HICON icon = res::systemIcon(false, LOWORD(name))) return icon;
    const uint8_t* group;
    size_t groupSize;
    if (!res::findData(instance, name, RT_GROUP_ICON, &group, &groupSize)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    IconStore& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.shared.find(group);
        if (it != s.shared.end() && s.table.find(reinterpret_cast<uintptr_t>(it->second)))
            return it->second;
    }
    std::vector<DirEntry> entries = readDirectory(group, groupSize);
    const DirEntry* pick = choose(entries, desiredSide());
    const uint8_t* image;
    size_t imageSize;
    if (!pick || !res::findData(instance, MAKEINTRESOURCEW(pick->id), RT_ICON, &image, &imageSize))
        return nullptr;
    auto icon = std::make_shared<Icon>();
    if (!decodeImage(image, imageSize, icon.get())) return nullptr;
    HICON h = reinterpret_cast<HICON>(s.table.add(std::move(icon)));
    std::lock_guard<std::mutex> lock(s.mutex);
    s.shared[group] = h;
    return h;
}

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    // Only the system's cursors exist: programs of a stylus device carry no cursor resources.
    HCURSOR cursor = !instance && IS_INTRESOURCE(name) ? res::systemIcon(true, LOWORD(name)) : nullptr;
    if (!cursor) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return cursor;
}

BOOL WINAPI DestroyIcon(HICON icon) {
    IconStore& s = store();
    {
        // The system's icons are shared by every caller and outlive any one of them.
        std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto& [key, h] : s.system)
            if (h == icon) return TRUE;
    }
    if (!s.table.remove(reinterpret_cast<uintptr_t>(icon))) {
        SetLastError(ERROR_INVALID_ICON_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto it = s.shared.begin(); it != s.shared.end(); ++it)
        if (it->second == icon) { s.shared.erase(it); break; }
    return TRUE;
}

// The flicker-free brush and the animation step mean nothing here: the blend goes straight
// into the target, which is presented only between paints.
BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON iconHandle, int width, int height, UINT step,
                       HBRUSH flickerFree, UINT flags) {
    auto icon = store().table.find(reinterpret_cast<uintptr_t>(iconHandle));
    gdi::DcTarget target;
    if (!icon || !gdi::dcTarget(dc, &target) || !target.surface) return FALSE;
    int w = width > 0 ? width : icon->width, h = height > 0 ? height : icon->height;
    RECT dest{target.origin.x + x, target.origin.y + y, target.origin.x + x + w,
              target.origin.y + y + h};
    engine::Region clip = target.clip;
    clip.intersect(dest);
    clip.intersect(RECT{0, 0, target.surface->width, target.surface->height});
    if (clip.empty()) return TRUE;
    {
        std::unique_lock<std::mutex> lock;
        if (target.onScreen) lock = std::unique_lock<std::mutex>(wm::screenMutex());
        for (const RECT& c : clip.rects) {
            for (int sy = c.top; sy < c.bottom; ++sy) {
                int iy = (sy - dest.top) * icon->height / h;
                uint32_t* row = target.surface->row(sy);
                const uint32_t* src = icon->argb.data() + static_cast<size_t>(iy) * icon->width;
                for (int sx = c.left; sx < c.right; ++sx)
                    blend(row + sx, src[(sx - dest.left) * icon->width / w]);
            }
        }
    }
    if (target.onScreen) wm::markScreenDirty(clip.bounds());
    return TRUE;
}

}  // extern "C"
