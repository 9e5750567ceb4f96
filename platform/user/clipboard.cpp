// The device's clipboard: one for all its threads, opened by one thread at a time. Data handed
// to SetClipboardData is a global memory block that the clipboard owns from then on and frees
// when the clipboard is emptied.
#include "platform/core/global_memory.h"
#include "platform/user/wm_internal.h"

#include <map>
#include <mutex>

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
    if (!format || !data || (GlobalSize(data) == 0 && GetLastError() == ERROR_INVALID_HANDLE)) {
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
    return it == board.data.end() ? nullptr : it->second;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    std::lock_guard<std::mutex> lock(mutex);
    return board.data.count(format) ? TRUE : FALSE;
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
