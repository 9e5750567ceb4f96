// What the program adds to its list: a hold on an item shows its index in a message box, a tap
// toggles an item between the default height and three times it, and the status label follows
// the glides.
#include "app/app.h"
#include "control/swipelist.h"

namespace {

constexpr LONG EXPANDED_ROWS = 3;  // an expanded item is this many default heights tall

// The current press met a running glide. Such a press leaves the control's current item as
// the glide's own press set it, so its release must not be taken for a tap on that item.
bool pressStoppedGlide = false;

LRESULT defaultItemHeight(HWND list) {
    return SendMessageW(list, SLM_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
}

LRESULT onListPress(HWND window, WPARAM wParam, LPARAM lParam) {
    CallWindowProcW(listClassProc, window, WM_LBUTTONDOWN, wParam, lParam);
    // A press that meets a running glide only stops it.
    pressStoppedGlide = SendMessageW(window, SLM_ISDRAGGING, 0, 0) != 0;
    if (pressStoppedGlide) {
        return 0;
    }
    SHRGINFO gesture{};
    gesture.cbSize = sizeof(gesture);
    gesture.hwndClient = window;
    gesture.ptDown.x = LOWORD(lParam);
    gesture.ptDown.y = HIWORD(lParam);
    gesture.dwFlags = SHRG_RETURNCMD;
    if (SHRecognizeGesture(&gesture) == GN_CONTEXTMENU) {
        WCHAR text[TEXT_BUFFER_CHARS];
        wsprintfW(text, TEXT("TnH tap:%d"),
                  static_cast<int>(SendMessageW(window, SLM_GETCURSEL, 0, 0)));
        MessageBoxW(window, text, TEXT("debug"), MB_OK);
        SendMessageW(window, SLM_CANCELPRESS, 0, 0);
        InvalidateRect(window, nullptr, FALSE);
    }
    return 0;
}

void toggleItem(HWND window, LONG index) {
    DWORD flags = static_cast<DWORD>(SendMessageW(window, SLM_GETITEMFLAGS, index, 0));
    // The height is written before the flag that makes it count.
    if (flags & SLIF_OWNHEIGHT) {
        SendMessageW(window, SLM_SETITEMHEIGHT, index, defaultItemHeight(window));
        flags &= ~static_cast<DWORD>(SLIF_OWNHEIGHT);
    } else {
        SendMessageW(window, SLM_SETITEMHEIGHT, index, EXPANDED_ROWS * defaultItemHeight(window));
        flags |= SLIF_OWNHEIGHT;
    }
    SendMessageW(window, SLM_SETITEMFLAGS, index, flags);
}

LRESULT onListRelease(HWND window, WPARAM wParam, LPARAM lParam) {
    CallWindowProcW(listClassProc, window, WM_LBUTTONUP, wParam, lParam);
    // A release that ends a drag has started a glide: it is no tap; nor is the release of a
    // press that stopped one, even once that glide has come to rest.
    bool stoppedGlide = pressStoppedGlide;
    pressStoppedGlide = false;
    if (SendMessageW(window, SLM_ISDRAGGING, 0, 0) || stoppedGlide) {
        return 0;
    }
    LONG index = static_cast<LONG>(SendMessageW(window, SLM_GETCURSEL, 0, 0));
    if (index != -1) {
        toggleItem(window, index);
    }
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    return 0;
}

}  // namespace

LRESULT CALLBACK listSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        return onListPress(window, wParam, lParam);
    case WM_LBUTTONUP:
        return onListRelease(window, wParam, lParam);
    default:
        return CallWindowProcW(listClassProc, window, message, wParam, lParam);
    }
}

LRESULT onScrollStart() {
    SetWindowTextW(statusLabel, TEXT("scrolling"));
    return 0;
}

LRESULT onScrollEnd() {
    WCHAR text[TEXT_BUFFER_CHARS];
    wsprintfW(text, TEXT("%d"),
              static_cast<int>(SendMessageW(listWindow, SLM_GETTOPINDEX, 0, 0)));
    SetWindowTextW(statusLabel, text);
    return 0;
}
