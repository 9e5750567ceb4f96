// A memory context with a bitmap of its own for the drawing tests, and readers of its pixels.
#pragma once

#include "platform/engine/surface.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/winapi.h"

#include <gtest/gtest.h>

namespace gditest {

// Owns both GDI handles, so copying is deleted: two copies would free the same context and bitmap
// twice.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    int width, height;

    Canvas(int w, int h, COLORREF fill = RGB(255, 255, 255)) : width(w), height(h) {
        // A new memory context holds only a one-pixel monochrome bitmap. The bitmap is therefore
        // made compatible with the screen, and the fill gives it known pixels for ink() to compare
        // against.
        dc = CreateCompatibleDC(nullptr);
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        oldBitmap = SelectObject(dc, bitmap);
        HBRUSH b = CreateSolidBrush(fill);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
    ~Canvas() {
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The callback draws nothing and only takes the surface's address. The result is a reference,
    // so a caller that needs the pixels after the canvas is gone must copy them.
    const engine::Surface& surface() const {
        const engine::Surface* target = nullptr;
        EXPECT_TRUE(gdi::drawOnTarget(dc, [&](const gdi::DcTarget& t) {
            target = t.surface;
            return RECT{0, 0, 0, 0};
        }));
        return *target;
    }
    // The pixel as a COLORREF.
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
    // The bounds of every pixel that differs from the background colour; empty when none.
    RECT ink(COLORREF background = RGB(255, 255, 255)) const {
        const engine::Surface& s = surface();
        const uint32_t bg = engine::pixelFromColorref(background);
        // Starts inside out, so the first differing pixel sets all four sides. Right and bottom
        // are exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}.
        RECT r{s.width, s.height, 0, 0};
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (s.row(y)[x] != bg) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        if (r.right <= r.left) r = RECT{0, 0, 0, 0};
        return r;
    }
};

// Selects a pen and a brush for the life of the scope.
struct Tools {
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldPen, oldBrush;
    Tools(HDC d, int style, int width, COLORREF penColor, COLORREF brushColor)
        : dc(d), pen(CreatePen(style, width, penColor)), brush(CreateSolidBrush(brushColor)) {
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    // The old objects go back first, because a pen or brush must not be deleted while selected.
    // The context must outlive this scope.
    ~Tools() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
};

inline HFONT makeFont(const char16_t* face, int height, BYTE charset = SHIFTJIS_CHARSET) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = charset;
    lf.lfPitchAndFamily = FF_SWISS;
    // Stops one short of LF_FACESIZE, so the zeroed last element still terminates a long name. The
    // caller deletes the font.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

}  // namespace gditest
