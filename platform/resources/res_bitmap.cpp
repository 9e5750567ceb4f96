// Bitmaps and images from the program's resources and from files of the device's folder:
// LoadBitmapW, LoadImageW (bitmaps and icons, with the LR_ flags that mean something on this
// device) and the one entry that turns a .bmp or .ico file's bytes into a bitmap or an icon. A RT_BITMAP resource is a
// packed DIB; damaged data is refused whole by the engine's readers.
#include "platform/engine/dib_format.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/resources/res_internal.h"

#include <vector>

namespace {

HANDLE fail(DWORD code) {
    SetLastError(code);
    return nullptr;
}

// A bitmap's colours remapped as LR_LOADTRANSPARENT and LR_LOADMAP3DCOLORS ask: colours of a
// 1, 4 or 8-bit image only, as the system remaps only those images' colour tables.
void remapColours(engine::DecodedImage& image, UINT flags) {
    if (image.bitCount > 8 || image.pixels.empty()) return;
    auto replace = [&](uint32_t from, uint32_t to) {
        for (uint32_t& p : image.pixels)
            if ((p & 0x00FFFFFF) == from) p = (p & 0xFF000000) | to;
    };
    auto sysPixel = [](int index) { return engine::pixelFromColorref(GetSysColor(index)); };
    uint32_t transparent = 0;
    // The first pixel is the first of the stored rows: the bottom-left one.
    if (flags & LR_LOADTRANSPARENT) transparent = image.pixels[static_cast<size_t>(image.height - 1) * image.width] & 0x00FFFFFF;
    if (flags & LR_LOADMAP3DCOLORS) {
        replace(0x808080, sysPixel(COLOR_3DSHADOW));
        replace(0xC0C0C0, sysPixel(COLOR_3DFACE));
        replace(0xDFDFDF, sysPixel(COLOR_3DLIGHT));
    }
    if (flags & LR_LOADTRANSPARENT) replace(transparent, sysPixel(COLOR_WINDOW));
}

// The image at the size asked for (0: its own), by the nearest pixel.
void resize(engine::DecodedImage& image, int width, int height) {
    const int w = width > 0 ? width : image.width, h = height > 0 ? height : image.height;
    if (w == image.width && h == image.height) return;
    if (1LL * w * h > engine::MAX_IMAGE_PIXELS) return;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] =
                image.pixels[static_cast<size_t>(y * image.height / h) * image.width + x * image.width / w];
    image.pixels = std::move(out);
    image.width = w;
    image.height = h;
}

// A decoded bitmap as the object the flags ask for: a DIB section (32 bits, top-down), a
// monochrome bitmap, or a bitmap of the screen's format (monochrome for a black-and-white
// 1-bit image, as the system loads those).
HBITMAP bitmapFromDecoded(engine::DecodedImage image, int width, int height, UINT flags) {
    remapColours(image, flags);
    resize(image, width, height);
    if (flags & LR_CREATEDIBSECTION) {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP h = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!h) return nullptr;
        auto* px = static_cast<uint32_t*>(bits);
        for (size_t i = 0; i < image.pixels.size(); ++i) px[i] = image.pixels[i] & 0x00FFFFFF;
        return h;
    }
    const bool mono = (flags & LR_MONOCHROME) || gdi::isBlackAndWhite(image);
    return gdi::bitmapFromImage(image, mono);
}

// A file of the device's folder, whole. One larger than the largest image a file may hold is
// refused before it is read (ERROR_INVALID_DATA), as a damaged one is.
bool readWholeFile(LPCWSTR name, std::vector<uint8_t>* out) {
    HANDLE file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    constexpr int64_t LARGEST_FILE = engine::MAX_IMAGE_PIXELS * 4 + (1 << 20);  // bytes: pixels and tables
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= LARGEST_FILE;
    if (ok) {
        out->resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(file, out->data(), static_cast<DWORD>(out->size()), &got, nullptr) && got == out->size();
    }
    CloseHandle(file);
    if (!ok) SetLastError(ERROR_INVALID_DATA);
    return ok;
}

}  // namespace

namespace res {

HANDLE imageFromFile(const uint8_t* data, size_t size, UINT type, int width, int height, UINT flags) {
    std::string why;
    if (type == IMAGE_BITMAP) {
        engine::DecodedImage image;
        if (!engine::decodeBmpFile(data, size, &image, &why)) return fail(ERROR_INVALID_DATA);
        return bitmapFromDecoded(std::move(image), width, height, flags);
    }
    if (type == IMAGE_ICON) return iconFromFile(data, size, width, height, flags);
    return fail(ERROR_INVALID_PARAMETER);
}

}  // namespace res

extern "C" {

HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags) {
    if (!name || width < 0 || height < 0) return fail(ERROR_INVALID_PARAMETER);
    if (flags & LR_LOADFROMFILE) {
        std::vector<uint8_t> bytes;
        if (!readWholeFile(name, &bytes)) return nullptr;
        return res::imageFromFile(bytes.data(), bytes.size(), type, width, height, flags);
    }
    switch (type) {
    case IMAGE_BITMAP: {
        const uint8_t* data;
        size_t size;
        if (!res::findData(instance, name, RT_BITMAP, &data, &size)) return fail(ERROR_RESOURCE_NAME_NOT_FOUND);
        engine::DecodedImage image;
        std::string why;
        if (!engine::decodeDib(data, size, &image, &why)) return fail(ERROR_INVALID_DATA);
        return bitmapFromDecoded(std::move(image), width, height, flags);
    }
    case IMAGE_ICON:
        if (!instance && IS_INTRESOURCE(name) && width == 0 && height == 0)
            if (HICON icon = res::systemIcon(false, LOWORD(name))) return icon;
        return res::loadIcon(instance, name, width, height, flags);
    case IMAGE_CURSOR:
        // Only the system's cursors exist (LoadCursorW).
        if (!instance && IS_INTRESOURCE(name))
            if (HCURSOR cursor = res::systemIcon(true, LOWORD(name))) return cursor;
        return fail(ERROR_RESOURCE_NAME_NOT_FOUND);
    default: return fail(ERROR_INVALID_PARAMETER);
    }
}

}  // extern "C"
