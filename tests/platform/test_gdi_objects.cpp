// Drawing objects and contexts: handles, selection and deletion, stock objects, leaks, failures
// on bad handles and on injected faults.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"

using gditest::Canvas;

// Follows drawing objects from creation through selection to deletion, using the device's count of
// live objects as the measure. Most tests take that count first, run a complete cycle and expect
// the same number afterwards, so a leaked or doubly released object shows up. Selecting returns
// the object that was displaced, and the caller must put it back before cleaning up. Bitmaps are
// the strict case: they belong to one memory context at a time and cannot be deleted while
// selected, whereas a selected pen can be deleted and lives on until it is replaced.
class GdiObjects : public testsupport::DeviceTest {};

TEST_F(GdiObjects, SelectingAndPuttingBackLeavesNothingAlive) {
    // Taken before the inner scope opens, so the canvas is created and destroyed between the two
    // counts.
    const int before = dev::liveGdiObjects();
    {
        Canvas c(50, 50);
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
        HFONT font = gditest::makeFont(u"MS UI Gothic", -16);
        ASSERT_TRUE(brush && pen && font);
        HGDIOBJ oldBrush = SelectObject(c.dc, brush);
        HGDIOBJ oldPen = SelectObject(c.dc, pen);
        HGDIOBJ oldFont = SelectObject(c.dc, font);
        // A new memory context starts with stock objects, and the first selection of each kind
        // reveals which.
        EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
        EXPECT_EQ(oldFont, GetStockObject(SYSTEM_FONT));
        EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), font);
        // Putting the old object back returns the one made here, which shows that it was selected
        // until now and is free to be deleted.
        EXPECT_EQ(SelectObject(c.dc, oldBrush), brush);
        EXPECT_EQ(SelectObject(c.dc, oldPen), pen);
        EXPECT_EQ(SelectObject(c.dc, oldFont), font);
        EXPECT_TRUE(DeleteObject(brush));
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(DeleteObject(font));
        // The canvas still holds its own objects, so the count is above the start. This also shows
        // that the counter really moves.
        EXPECT_GT(dev::liveGdiObjects(), before);
    }
    EXPECT_EQ(dev::liveGdiObjects(), before);
}

TEST_F(GdiObjects, MemoryContextStartsWithTheOneByOneBitmap) {
    const int before = dev::liveGdiObjects();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ initial = GetCurrentObject(dc, OBJ_BITMAP);
    EXPECT_EQ(GetObjectType(initial), static_cast<DWORD>(OBJ_BITMAP));
    HBITMAP bmp = CreateCompatibleBitmap(dc, 240, 240);
    // Returning the initial bitmap proves that it was truly selected, and frees it for the
    // deletion below.
    EXPECT_EQ(SelectObject(dc, bmp), initial);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    // The caller of the list's creation drops the initial bitmap; deleting the context must
    // still release the one selected.
    EXPECT_TRUE(DeleteObject(initial));
    // The context goes first because a selected bitmap refuses deletion; once the context is gone,
    // deleting the bitmap succeeds.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_EQ(dev::liveGdiObjects(), before);
}

TEST_F(GdiObjects, SelectedBitmapIsNotFreedAndLivesInOneContextAtATime) {
    const int before = dev::liveGdiObjects();
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(a, 8, 8);
    HGDIOBJ old = SelectObject(a, bmp);
    // The second context refuses a bitmap that the first one holds, and null reports it.
    EXPECT_EQ(SelectObject(b, bmp), nullptr);
    // The refused deletion must leave the bitmap intact, so its type is still known afterwards.
    // Once the first context has let go, the same call succeeds and the type becomes 0.
    EXPECT_FALSE(DeleteObject(bmp));
    EXPECT_EQ(GetObjectType(bmp), static_cast<DWORD>(OBJ_BITMAP));
    SelectObject(a, old);
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_EQ(GetObjectType(bmp), 0u);
    HDC screen = GetDC(nullptr);
    HBITMAP other = CreateCompatibleBitmap(screen, 4, 4);
    // The bitmap is in no other context at this point, so the refusal comes from the screen
    // context alone.
    EXPECT_EQ(SelectObject(screen, other), nullptr) << "bitmaps go into memory contexts only";
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    DeleteObject(other);
    DeleteDC(a);
    DeleteDC(b);
    EXPECT_EQ(dev::liveGdiObjects(), before);
}

TEST_F(GdiObjects, StockObjectsSurviveDeletion) {
    const int before = dev::liveGdiObjects();
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                      WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
        HGDIOBJ o = GetStockObject(index);
        ASSERT_NE(o, nullptr) << index;
        // Deleting a stock object reports success but does nothing: the same handle comes back and
        // still has a type.
        EXPECT_TRUE(DeleteObject(o));
        EXPECT_EQ(GetStockObject(index), o);
        EXPECT_NE(GetObjectType(o), 0u);
    }
    // Index 9 is a gap in the stock numbering, between NULL_PEN at 8 and OEM_FIXED_FONT at 10.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(dev::liveGdiObjects(), before);
}

TEST_F(GdiObjects, DeletedSelectedPenStaysUsableUntilReplaced) {
    Canvas c(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    // Deletion succeeds at once, but the context keeps the pen working, as the line drawn next
    // shows.
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(c.dc, 0, 5, nullptr);
    EXPECT_TRUE(LineTo(c.dc, 10, 5));
    EXPECT_EQ(c.at(3, 5), RGB(255, 0, 0));
    // The deleted pen is still counted here. Selecting the old pen drops the last use, so the
    // count falls by exactly one.
    const int live = dev::liveGdiObjects();
    SelectObject(c.dc, old);
    EXPECT_EQ(dev::liveGdiObjects(), live - 1);
}

TEST_F(GdiObjects, BadHandlesGiveTheDocumentedFailures) {
    HDC fake = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x12345678));
    HGDIOBJ fakeObj = reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x40000001));
    RECT r{0, 0, 10, 10};
    TEXTMETRICW tm;
    SIZE sz;
    // Runs the same calls with no handle and with one that was never issued, since a null check
    // alone would miss the second.
    for (HDC dc : {static_cast<HDC>(nullptr), fake}) {
        EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), nullptr);
        EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
        EXPECT_FALSE(LineTo(dc, 5, 5));
        EXPECT_FALSE(MoveToEx(dc, 5, 5, nullptr));
        EXPECT_FALSE(Rectangle(dc, 0, 0, 5, 5));
        EXPECT_FALSE(BitBlt(dc, 0, 0, 5, 5, dc, 0, 0, SRCCOPY));
        EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
        // Zero is a valid colour, black, so the colour calls report failure with CLR_INVALID
        // instead.
        EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
        EXPECT_FALSE(GetTextMetricsW(dc, &tm));
        EXPECT_FALSE(GetTextExtentPoint32W(dc, u"a", 1, &sz));
        EXPECT_EQ(DrawTextW(dc, u"a", -1, &r, 0), 0);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0);
        EXPECT_FALSE(DeleteDC(dc));
        EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
        EXPECT_EQ(CreateCompatibleBitmap(dc, 4, 4), nullptr);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), nullptr);
    }
    EXPECT_EQ(CreateCompatibleDC(fake), nullptr);
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7777))), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteObject(fakeObj));
    EXPECT_EQ(GetObjectType(fakeObj), 0u);
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
    // From here the context is valid and the other arguments are the bad ones.
    Canvas c(4, 4);
    EXPECT_EQ(SelectObject(c.dc, fakeObj), nullptr);
    EXPECT_EQ(FillRect(c.dc, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(FillRect(c.dc, &r, nullptr), 0);
    EXPECT_EQ(CreateCompatibleBitmap(c.dc, -1, 4), nullptr);
    // 100000 * 100000 is 10,000,000,000 pixels, beyond what 32 bits can hold, so a wrapped size
    // must not pass for a small one.
    EXPECT_EQ(CreateCompatibleBitmap(c.dc, 100000, 100000), nullptr);
    // A context handle is not a brush, and a deleted handle stays dead.
    EXPECT_EQ(FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(c.dc)), 0);
    HBRUSH gone = CreateSolidBrush(0);
    DeleteObject(gone);
    EXPECT_EQ(FillRect(c.dc, &r, gone), 0);
    // The first deletion ended the handle, so a second one is reported as a failure.
    EXPECT_FALSE(DeleteObject(gone));
}

TEST_F(GdiObjects, InjectedFaultsFailEachAcquisition) {
    // Pairs a kind of resource with a call that needs it. The calls are plain function pointers,
    // so the lambdas cannot capture anything.
    struct Case {
        dev::Resource resource;
        bool (*acquire)();
    };
    // Static so that a lambda without captures can reach it. It is created before any fault is
    // set, since its own creation would otherwise be a candidate for failure.
    static HDC scratchDc;
    scratchDc = CreateCompatibleDC(nullptr);
    const Case cases[] = {
        {dev::Resource::DC, [] { return GetDC(nullptr) != nullptr; }},
        {dev::Resource::DC, [] { return CreateCompatibleDC(nullptr) != nullptr; }},
        {dev::Resource::Bitmap, [] { return CreateCompatibleBitmap(scratchDc, 2, 2) != nullptr; }},
        {dev::Resource::Brush, [] { return CreateSolidBrush(0) != nullptr; }},
        {dev::Resource::Pen, [] { return CreatePen(PS_SOLID, 1, 0) != nullptr; }},
        {dev::Resource::Font, [] { return gditest::makeFont(u"MS UI Gothic", -16) != nullptr; }},
    };
    // Includes the scratch context, which stays alive through the loop.
    const int live = dev::liveGdiObjects();
    for (const Case& c : cases) {
        // Makes the next acquisition of this kind fail. The count afterwards shows that the failed
        // call kept nothing it had already acquired.
        dev::failAt(c.resource, 1);
        EXPECT_FALSE(c.acquire()) << static_cast<int>(c.resource);
        EXPECT_EQ(dev::liveGdiObjects(), live);
    }
    // Clears the faults before the final cleanup, so none stays armed after the loop.
    dev::clearFaults();
    DeleteDC(scratchDc);
}

TEST_F(GdiObjects, StateSettersReturnThePreviousValue) {
    Canvas c(4, 4);
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(c.dc, OPAQUE), TRANSPARENT);
    // Zero means refusal, as neither known mode has that value. The next check shows that the mode
    // set before is kept.
    EXPECT_EQ(SetBkMode(c.dc, 7), 0) << "an unknown mode is refused";
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    // Each call returns what the one before it set, so the first results also reveal the defaults:
    // black text on a white background.
    EXPECT_EQ(SetTextColor(c.dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(c.dc, 0), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(c.dc, RGB(9, 9, 9)), RGB(255, 255, 255));
    // Preset to values that are never set as a position, so the result must come from the second
    // MoveToEx. The point (3, 4) lies below the 4 x 4 bitmap, and the position is still accepted.
    POINT prev{-1, -1};
    MoveToEx(c.dc, 3, 4, nullptr);
    MoveToEx(c.dc, 0, 0, &prev);
    EXPECT_EQ(prev.x, 3);
    EXPECT_EQ(prev.y, 4);
}

TEST_F(GdiObjects, DeviceCapsReportTheScreen) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // The screen is 240 pixels wide and 320 high, with 32 bits per pixel.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 240);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 320);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    // The first release ends the handle, so the second returns 0 instead of 1.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0) << "released twice";
}
