// Icons: RT_GROUP_ICON directories and their RT_ICON images, and the images of .ico files (read by
// the engine's icon reader: 1/4/8/24/32 bits per pixel, colour and AND transparency masks), the
// choice of the image nearest the size asked for, DrawIcon and DrawIconEx blending them into a
// context's target in its mapping, and the system's cursors (LoadCursorW).
#include "platform/kernel/handles.h"
#include "platform/device.h"
#include "platform/engine/dib_format.h"
#include "platform/engine/surface.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

constexpr int STANDARD_ICON_SIDE = 32;   // pixels at 96 dpi

struct Icon {
    int width = 0, height = 0;    // pixels
    std::vector<uint32_t> argb;   // straight alpha in the top byte, then R, G, B; top row first
};

struct IconStore {
    kernel::HandleTable<Icon> table{0x00A20000};
    std::mutex mutex;
    std::map<std::pair<const uint8_t*, int>, HICON> shared;  // shared icons by group resource and size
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

// An icon image of a resource or a file, read whole or refused; scaled to the size asked for
// (0: its own) by the nearest pixel.
bool decodeImage(const uint8_t* data, size_t size, int width, int height, Icon* icon) {
    engine::DecodedImage image;
    std::string why;
    if (!engine::decodeIconImage(data, size, &image, &why)) return false;
    const int w = width > 0 ? std::min(width, engine::MAX_ICON_SIDE) : image.width;
    const int h = height > 0 ? std::min(height, engine::MAX_ICON_SIDE) : image.height;
    icon->width = w;
    icon->height = h;
    icon->argb.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            icon->argb[static_cast<size_t>(y) * w + x] =
                image.pixels[static_cast<size_t>(y * image.height / h) * image.width + x * image.width / w];
    return true;
}

HICON addIcon(std::shared_ptr<Icon> icon) { return reinterpret_cast<HICON>(store().table.add(std::move(icon))); }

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

HICON loadIcon(HINSTANCE instance, LPCWSTR name, int width, int height, UINT flags) {
    const uint8_t* group;
    size_t groupSize;
    if (!findData(instance, name, RT_GROUP_ICON, &group, &groupSize)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // No size and LR_DEFAULTSIZE: the system's icon size; no size without it: the image's own.
    const int side = desiredSide();
    const int w = width > 0 ? width : (flags & LR_DEFAULTSIZE) ? side : 0;
    const int h = height > 0 ? height : (flags & LR_DEFAULTSIZE) ? side : 0;
    IconStore& s = store();
    const bool shared = (flags & LR_SHARED) != 0;
    const std::pair<const uint8_t*, int> key{group, w << 16 | h};
    if (shared) {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.shared.find(key);
        if (it != s.shared.end() && s.table.find(reinterpret_cast<uintptr_t>(it->second))) return it->second;
    }
    std::vector<DirEntry> entries = readDirectory(group, groupSize);
    const DirEntry* pick = choose(entries, w > 0 ? w : side);
    const uint8_t* image;
    size_t imageSize;
    if (!pick || !findData(instance, MAKEINTRESOURCEW(pick->id), RT_ICON, &image, &imageSize)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    auto icon = std::make_shared<Icon>();
    if (!decodeImage(image, imageSize, w, h, icon.get())) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    HICON handle = addIcon(std::move(icon));
    if (shared) {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.shared[key] = handle;
    }
    return handle;
}

HICON iconFromFile(const uint8_t* data, size_t size, int width, int height, UINT flags) {
    std::vector<engine::IconFileEntry> entries;
    std::string why;
    if (!engine::readIconFile(data, size, &entries, &why)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    const int side = desiredSide();
    const int w = width > 0 ? width : (flags & LR_DEFAULTSIZE) ? side : 0;
    const int h = height > 0 ? height : (flags & LR_DEFAULTSIZE) ? side : 0;
    std::vector<DirEntry> dir;
    for (size_t i = 0; i < entries.size(); ++i)
        dir.push_back(DirEntry{entries[i].width, entries[i].height, static_cast<WORD>(entries[i].bitCount),
                               static_cast<WORD>(i)});
    const DirEntry* pick = choose(dir, w > 0 ? w : side);
    const engine::IconFileEntry& e = entries[pick->id];
    auto icon = std::make_shared<Icon>();
    if (!decodeImage(data + e.offset, e.size, w, h, icon.get())) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return addIcon(std::move(icon));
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
    return res::loadIcon(instance, name, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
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
// into the target, which is presented only between paints. The position and the size are in
// logical units; DI_IMAGE alone copies the colours whole, DI_MASK alone blackens what the icon
// covers, both (DI_NORMAL) blend the icon over what is there.
BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON iconHandle, int width, int height, UINT step,
                       HBRUSH flickerFree, UINT flags) {
    auto icon = store().table.find(reinterpret_cast<uintptr_t>(iconHandle));
    if (!icon) {
        SetLastError(ERROR_INVALID_ICON_HANDLE);
        return FALSE;
    }
    const int side = desiredSide();  // asked of the window manager before the drawing lock
    const bool drew = gdi::drawOnTarget(dc, [&](const gdi::DcTarget& target) -> RECT {
        const long long lw = width > 0 ? width : -1, lh = height > 0 ? height : -1;
        const long long own = (flags & DI_DEFAULTSIZE) ? side : 0;
        const int w = static_cast<int>(std::clamp<long long>(
            lw > 0 ? gdi::deviceLengthX(target.map, lw) : own ? own : icon->width, 1, 4096));
        const int h = static_cast<int>(std::clamp<long long>(
            lh > 0 ? gdi::deviceLengthY(target.map, lh) : own ? own : icon->height, 1, 4096));
        const POINT at = gdi::devicePoint(target.map, POINT{x, y});
        RECT dest{target.origin.x + at.x, target.origin.y + at.y, target.origin.x + at.x + w,
                  target.origin.y + at.y + h};
        engine::Region clip = target.clip;
        clip.intersect(dest);
        clip.intersect(RECT{0, 0, target.surface->width, target.surface->height});
        if (clip.empty() || (flags & DI_NORMAL) == 0) return RECT{0, 0, 0, 0};
        for (const RECT& c : clip.rects) {
            for (int sy = c.top; sy < c.bottom; ++sy) {
                const int iy = (sy - dest.top) * icon->height / h;
                uint32_t* row = target.surface->row(sy);
                const uint32_t* src = icon->argb.data() + static_cast<size_t>(iy) * icon->width;
                for (int sx = c.left; sx < c.right; ++sx) {
                    const uint32_t p = src[(sx - dest.left) * icon->width / w];
                    if ((flags & DI_NORMAL) == DI_NORMAL) blend(row + sx, p);
                    else if (flags & DI_IMAGE) row[sx] = p & 0x00FFFFFFu;
                    else if (p >> 24) row[sx] = 0;
                }
            }
        }
        return clip.bounds();
    });
    return drew ? TRUE : FALSE;
}

}  // extern "C"
