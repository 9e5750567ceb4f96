// The program's entry: the single-instance check, the registration of the two window classes,
// the main window's creation and the message loop with the accelerator table.
#include "app/app.h"
#include "app/resource.h"
#include "control/swipelist.h"

namespace {

// Keys go to the focus window, which is nearly always the list; accelerator commands are the
// main window's, so they are sent to the top-level window the key was addressed within.
HWND acceleratorTarget(HWND hwnd) {
    while (hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
        HWND parent = GetParent(hwnd);
        if (!parent) {
            break;
        }
        hwnd = parent;
    }
    return hwnd;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCmd) {
    if (!initInstance(instance, showCmd)) {
        return 0;
    }
    return runMessageLoop(instance);
}

int runMessageLoop(HINSTANCE instance) {
    HACCEL table = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCEL));
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (!TranslateAcceleratorW(acceleratorTarget(msg.hwnd), table, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

BOOL initInstance(HINSTANCE instance, int showCmd) {
    appInstance = instance;
    SHInitExtraControls();

    WCHAR title[TEXT_BUFFER_CHARS] = {};
    WCHAR className[TEXT_BUFFER_CHARS] = {};
    LoadStringW(instance, IDS_TITLE, title, TEXT_BUFFER_CHARS);
    LoadStringW(instance, IDS_CLASSNAME, className, TEXT_BUFFER_CHARS);

    // A running instance is brought to the front; the low bit asks for its owned windows too.
    HWND found = FindWindowW(className, title);
    if (found) {
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(found) | 1));
        return FALSE;
    }
    if (!registerSwipeListClass(instance)) {
        return FALSE;
    }
    if (!registerMainClass(instance, className)) {
        return FALSE;
    }

    HWND main = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!main) {
        return FALSE;
    }
    mainWindow = main;

    // The window keeps its top-left corner and width and ends above the menu bar.
    if (menuBar) {
        RECT rc;
        RECT bar;
        GetWindowRect(main, &rc);
        GetWindowRect(menuBar, &bar);
        rc.bottom -= bar.bottom - bar.top;
        MoveWindow(main, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    }
    ShowWindow(main, showCmd);
    UpdateWindow(main);
    return TRUE;
}

ATOM registerMainClass(HINSTANCE instance, LPCWSTR className) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = mainWindowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPICON));
    wc.hCursor = nullptr;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = className;
    return RegisterClassW(&wc);
}
