// Fuzz target: DrawTextW with arbitrary UTF-16 text (unpaired surrogates, controls, CJK),
// any format flags, counts and rectangles, into a memory context of the screen's size, with
// one of a few fonts selected. It must neither read past the count nor leak drawing objects.
#include "platform/device.h"
#include "tests/fuzz/fuzz_bytes.h"
#include "tests/fuzz/fuzz_device.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr size_t MAX_TEXT_UNITS = 400;

HDC memoryDC = nullptr;
HBITMAP bitmap = nullptr;
HFONT fonts[3] = {};
int baseGdi = 0;

int32_t coordinate(fuzz::Bytes& in) {
    uint8_t kind = in.u8();
    if (kind < 220) return static_cast<int32_t>(in.u16() % 700) - 200;
    return in.i32();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dev::Config c;
    c.virtualClock = true;
    dev::start(c);
    HDC screen = GetDC(nullptr);
    memoryDC = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, 240, 320);
    ReleaseDC(nullptr, screen);
    SelectObject(memoryDC, bitmap);
    LOGFONTW lf{};
    lf.lfHeight = -12;
    fonts[1] = CreateFontIndirectW(&lf);
    lf.lfHeight = -40;
    lf.lfWeight = FW_BOLD;
    fonts[2] = CreateFontIndirectW(&lf);
    baseGdi = dev::liveGdiObjects();
    fuzz::stopDeviceAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    HFONT font = fonts[in.u8() % 3];  // 0: the context's default font
    HGDIOBJ old = font != nullptr ? SelectObject(memoryDC, font) : nullptr;
    UINT format = in.u32();
    RECT rect{coordinate(in), coordinate(in), coordinate(in), coordinate(in)};
    uint8_t countKind = in.u8();
    // The text sits at the very end of its own allocation, with no terminator unless the count
    // is -1, so that a read past the count is caught.
    std::vector<WCHAR> text;
    while (in.remaining() >= 2 && text.size() < MAX_TEXT_UNITS) text.push_back(static_cast<WCHAR>(in.u16()));
    int count = static_cast<int>(text.size());
    if (countKind % 4 == 0) {
        for (WCHAR& c : text) if (c == 0) c = u' ';
        text.push_back(0);
        count = -1;
    } else if (countKind % 4 == 1 && count > 0) {
        count = countKind % count;
    }
    std::unique_ptr<WCHAR[]> exact(new WCHAR[std::max<size_t>(text.size(), 1)]);
    std::copy(text.begin(), text.end(), exact.get());
    if (text.empty()) count = 0;
    DrawTextW(memoryDC, exact.get(), count, &rect, format);
    if (old != nullptr) SelectObject(memoryDC, old);
    if (dev::liveGdiObjects() != baseGdi) {
        std::fprintf(stderr, "drawtext: drawing objects leaked\n");
        std::abort();
    }
    return 0;
}
