// A host of the swipe list: a main window with the list filling its client area, filled with
// numbered rows, resized with the window, and told of the end of each scroll.
#include <platform/winapi.h>
#include <control/swipelist.h>

// WinMain registers the list's class before its own window, because WM_CREATE already creates the
// list as a child. FillList adds the rows by message, WM_SIZE stretches the list over the client
// area, and the list reports back through SLN_SCROLLEND, which arrives here as a window message of
// its own.
#define IDC_LIST 1
#define ROWS 40

static HWND g_list = NULL;

static BOOL FillList(HWND list)
{
    for (int i = 0; i < ROWS; i++) {
        TCHAR text[32];
        wsprintf(text, TEXT("Row %02d"), i + 1);
        ListItem item = {0, 0, text};
        // SLM_ADDITEM answers 0 for success; any other answer stops the filling and makes the
        // window's creation fail.
        if (SendMessage(list, SLM_ADDITEM, 0, (LPARAM)&item) != 0)
            return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK HostWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE: {
        LPCREATESTRUCT cs = (LPCREATESTRUCT)lParam;
        // The list starts with no size; WM_SIZE gives it the client area's.
        g_list = CreateWindowEx(0, SWIPELIST_CLASSNAME, TEXT(""), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                hwnd, (HMENU)IDC_LIST, cs->hInstance, NULL);
        // FillList runs only when the list exists, and -1 makes CreateWindow return NULL, so
        // WinMain ends with 1.
        return g_list && FillList(g_list) ? 0 : -1;
    }
    case WM_SIZE:
        MoveWindow(g_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case SLN_SCROLLEND: {
        TCHAR text[64];
        // The index counts from zero and the labels from one: index 0 is reported as row 1, the
        // item labelled "Row 01".
        wsprintf(text, TEXT("scroll ended at row %d\n"), (int)SendMessage(g_list, SLM_GETTOPINDEX, 0, 0) + 1);
        OutputDebugString(text);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, uMsg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    if (!registerSwipeListClass(hInstance))
        return 1;
    WNDCLASS wc = {0};
    wc.lpfnWndProc = HostWndProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = TEXT("ListHost");
    if (!RegisterClass(&wc))
        return 1;

    HWND hwnd = CreateWindow(TEXT("ListHost"), TEXT("List host"), WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
