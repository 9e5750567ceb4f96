// The device clipboard and the global memory blocks programs hand it: the open and owner
// rules with their error codes, a round trip of text, one thread at a time, and the blocks'
// handles, locks and sizes.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <cstring>
#include <string>

namespace {

using Clipboard = testsupport::DeviceTest;

// Tests the clipboard and the global blocks that carry its data. The helper below makes a moveable
// block holding the text and its terminator, and hands it to the caller, who owns it until
// SetClipboardData accepts it. From then on the clipboard owns the block and frees it when
// emptied, so the tests free only blocks that were refused or never offered. Changing or reading
// the data has to happen between OpenClipboard and CloseClipboard.
HGLOBAL textBlock(const std::u16string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
    auto* p = static_cast<WCHAR*>(GlobalLock(block));
    std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
    GlobalUnlock(block);
    return block;
}

TEST_F(Clipboard, CallsOutsideAnOpenClipboardFailWithItsErrorCode) {
    HGLOBAL block = textBlock(u"x");
    struct Call { const char* name; bool (*call)(HGLOBAL); };
    // Lambdas that capture nothing convert to plain function pointers, and each turns its own kind
    // of result, a handle or a BOOL, into whether the call succeeded.
    const Call calls[] = {
        {"SetClipboardData", [](HGLOBAL b) { return SetClipboardData(CF_UNICODETEXT, b) != nullptr; }},
        {"GetClipboardData", [](HGLOBAL) { return GetClipboardData(CF_UNICODETEXT) != nullptr; }},
        {"EmptyClipboard", [](HGLOBAL) { return EmptyClipboard() != FALSE; }},
        {"CloseClipboard", [](HGLOBAL) { return CloseClipboard() != FALSE; }},
    };
    for (const Call& c : calls) {
        // Clears the code left by the previous call, so each call has to set the error itself.
        SetLastError(0);
        EXPECT_FALSE(c.call(block)) << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN)) << c.name;
    }
    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x1234)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(GlobalFree(block), nullptr) << "a refused block stays the caller's";
}

TEST_F(Clipboard, TextRoundTripsAndTheClipboardOwnsWhatItWasGiven) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_EQ(GetOpenClipboardWindow(), owner);
    // Emptying makes the window that opened the clipboard its owner, which is checked after
    // closing.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, reinterpret_cast<HANDLE>(0x1234)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "not a global block";
    constexpr UINT PRIVATE_FORMAT = 0x0200;
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    EXPECT_EQ(SetClipboardData(PRIVATE_FORMAT, empty), empty) << "an empty block is a block";
    HGLOBAL block = textBlock(u"クリップボード");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    // Counts the private format and the Unicode text; the text formats that could be converted
    // from it are not included.
    EXPECT_EQ(CountClipboardFormats(), 2);

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE got = GetClipboardData(CF_UNICODETEXT);
    // The very handle that was given comes back, not a copy, so the reader must unlock it but not
    // free it.
    ASSERT_EQ(got, block);
    EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(GlobalLock(got))), u"クリップボード");
    GlobalUnlock(got);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(block), 0u) << "emptying freed the block";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(CloseClipboard());
}

// Text given in one format is there in the others, in the handheld's code page (932).
TEST_F(Clipboard, TextComesInEveryTextFormat) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // No handle is kept, since the clipboard now has to free the block.
    SetClipboardData(CF_UNICODETEXT, textBlock(u"日本a"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_NE(narrow, nullptr);
    // The literal is split because a hex escape takes in every hex digit after it, and the letter
    // a is one.
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(narrow))), "\x93\xfa\x96\x7b" "a");
    GlobalUnlock(narrow);
    EXPECT_EQ(GetClipboardData(CF_TEXT), narrow) << "made once, kept until emptied";

    EmptyClipboard();
    const char sjis[] = "\x83\x65\x83\x4c\x83\x58\x83\x67";  // テキスト
    // The size of the array includes its terminator, so 9 bytes are copied and the text can be
    // read back as a string.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof sjis);
    std::memcpy(GlobalLock(block), sjis, sizeof sjis);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(GlobalLock(wide))), u"テキスト");
    GlobalUnlock(wide);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    CloseClipboard();
}

// A worker thread of the device may not open a clipboard the main thread holds.
TEST_F(Clipboard, OneThreadHoldsItAtATime) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The defaults are the opposite of what is expected, so a worker that wrote nothing would fail
    // the test.
    struct Result { BOOL opened = TRUE; DWORD error = 0; } result;
    HANDLE worker = CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
        auto* r = static_cast<Result*>(p);
        r->opened = OpenClipboard(nullptr);
        // The last error belongs to the calling thread, so it has to be read here and carried out
        // in the result.
        r->error = GetLastError();
        return 0;
    }, &result, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    // The worker writes to a local variable of this test, which must not go out of scope before
    // the thread ends.
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(OpenClipboard(nullptr)) << "the holder may open it again";
    EXPECT_TRUE(CloseClipboard());
}

TEST(GlobalMemory, HandlesLocksAndSizes) {
    // GHND asks for a moveable block filled with zeros.
    HGLOBAL moveable = GlobalAlloc(GHND, 10);
    ASSERT_NE(moveable, nullptr);
    EXPECT_EQ(GlobalSize(moveable), 10u);
    auto* p = static_cast<unsigned char*>(GlobalLock(moveable));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), moveable) << "a moveable block is a handle, not its address";
    EXPECT_EQ(p[9], 0) << "GMEM_ZEROINIT";
    EXPECT_EQ(GlobalHandle(p), moveable);
    // A second lock gives the same address and raises the lock count to 2, so two unlocks are
    // needed below.
    EXPECT_EQ(GlobalLock(moveable), p);
    EXPECT_TRUE(GlobalUnlock(moveable)) << "still locked once";
    // Any nonzero code will do: the unlock that brings the count to 0 returns FALSE without having
    // failed, and it has to overwrite this with NO_ERROR to say so.
    SetLastError(77);
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << "unlocked now";
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(moveable), nullptr);
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(moveable), moveable) << "a freed handle is refused";
    EXPECT_EQ(GlobalLock(moveable), nullptr);

    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
    EXPECT_EQ(GlobalLock(fixed), fixed) << "a fixed block is its own address";
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    EXPECT_EQ(GlobalAlloc(0x8000, 4), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
