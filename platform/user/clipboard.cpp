// The device's clipboard: one for all its threads, opened by one thread at a time. Data handed
// to SetClipboardData is a global memory block that the clipboard owns from then on and frees
// when the clipboard is emptied. Text is offered in every text format: CF_TEXT and CF_OEMTEXT
// (the handheld's code page) are made from CF_UNICODETEXT when asked for, and the other way.
#include "platform/kernel/global_memory.h"
#include "platform/user/wm_internal.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct Clipboard {
    DWORD openThread = 0;           // the thread that has it open, 0 for none
    HWND openWindow = nullptr;      // the window it was opened for (may be null)
    HWND owner = nullptr;           // the window open at the last EmptyClipboard
    std::map<UINT, HANDLE> data;    // by format; the blocks are the clipboard's
};

std::mutex mutex;
Clipboard board;

bool openHereLocked() { return board.openThread != 0 && board.openThread == GetCurrentThreadId(); }

void freeDataLocked() {
    for (auto& [format, block] : board.data) GlobalFree(block);
    board.data.clear();
}

bool isText(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }

bool hasTextLocked() {
    return board.data.count(CF_UNICODETEXT) || board.data.count(CF_TEXT) || board.data.count(CF_OEMTEXT);
}

// A block's bytes up to its terminator (of unit bytes) or its end.
std::string bytesOf(HANDLE block, size_t unit) {
    std::string out;
    auto* p = static_cast<const char*>(GlobalLock(block));
    if (!p) return out;
    size_t size = GlobalSize(block) / unit * unit;
    for (size_t i = 0; i + unit <= size; i += unit) {
        bool zero = true;
        for (size_t k = 0; k < unit; ++k) zero = zero && p[i + k] == 0;
        if (zero) break;
        out.append(p + i, unit);
    }
    GlobalUnlock(block);
    return out;
}

HANDLE blockOf(const void* data, size_t bytes, size_t terminator) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + terminator);
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    return block;
}

// The text of the clipboard in a format it was not given in, made from one it was.
HANDLE synthesizeLocked(UINT format) {
    auto unicode = board.data.find(CF_UNICODETEXT);
    if (format != CF_UNICODETEXT && unicode != board.data.end()) {
        std::string units = bytesOf(unicode->second, sizeof(WCHAR));
        std::u16string wide(units.size() / sizeof(WCHAR), u'\0');
        std::memcpy(wide.data(), units.data(), units.size());
        int n = wide.empty() ? 0 : WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<size_t>(n), '\0');
        if (n) WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), n, nullptr, nullptr);
        return blockOf(narrow.data(), narrow.size(), 1);
    }
    auto narrowBlock = board.data.find(board.data.count(CF_TEXT) ? CF_TEXT : CF_OEMTEXT);
    if (narrowBlock == board.data.end()) return nullptr;
    std::string narrow = bytesOf(narrowBlock->second, 1);
    if (format != CF_UNICODETEXT) return blockOf(narrow.data(), narrow.size(), 1);
    int n = narrow.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    if (n) MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), wide.data(), n);
    return blockOf(wide.data(), wide.size() * sizeof(WCHAR), sizeof(WCHAR));
}

}  // namespace

namespace wm {

void resetClipboard() {
    std::lock_guard<std::mutex> lock(mutex);
    freeDataLocked();
    board = Clipboard{};
}

}  // namespace wm

extern "C" {

BOOL WINAPI OpenClipboard(HWND owner) {
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (board.openThread && !openHereLocked()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    board.openThread = GetCurrentThreadId();
    board.openWindow = owner;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!openHereLocked()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    board.openThread = 0;
    board.openWindow = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!openHereLocked()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    freeDataLocked();
    board.owner = board.openWindow;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    // Delayed rendering (a null block filled in on request) is not offered by the device.
    if (!format || !kernel::isGlobalBlock(data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (!openHereLocked()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    auto it = board.data.find(format);
    if (it != board.data.end()) {
        if (it->second != data) GlobalFree(it->second);
        it->second = data;
    } else {
        board.data.emplace(format, data);
    }
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!openHereLocked()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    auto it = board.data.find(format);
    if (it != board.data.end()) return it->second;
    if (!isText(format) || !hasTextLocked()) return nullptr;
    // Kept with the rest, so that the caller's handle lives until the clipboard is emptied.
    HANDLE made = synthesizeLocked(format);
    if (made) board.data.emplace(format, made);
    return made;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    std::lock_guard<std::mutex> lock(mutex);
    return board.data.count(format) || (isText(format) && hasTextLocked()) ? TRUE : FALSE;
}

HWND WINAPI GetClipboardOwner(void) {
    std::lock_guard<std::mutex> lock(mutex);
    return board.owner;
}

HWND WINAPI GetOpenClipboardWindow(void) {
    std::lock_guard<std::mutex> lock(mutex);
    return board.openWindow;
}

int WINAPI CountClipboardFormats(void) {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(board.data.size());
}

}  // extern "C"
