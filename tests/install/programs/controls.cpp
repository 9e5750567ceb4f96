// Child controls: a static label and a push button whose procedure is subclassed to count the
// presses it sees before the button's own procedure runs; a click shows a message box.
#include <platform/winapi.h>

// The main window creates the label and the button in OnCreate, then puts ButtonSubclassProc in
// front of the button's own procedure. A mouse press first raises g_presses there and goes on to
// the button, which reports a finished click to the parent as WM_COMMAND; OnCommand then shows the
// count. The count also decides the exit code.
#define IDC_LABEL 100
#define IDC_PRESS 101

// The procedure the button had before subclassing; ButtonSubclassProc needs it for each message it
// passes on.
static WNDPROC g_oldButtonProc = NULL;
static int g_presses = 0;

LRESULT CALLBACK ButtonSubclassProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_LBUTTONDOWN) {
        g_presses++;
        OutputDebugString(L"subclassed button pressed\n");
    }
    // Everything is handed on, the counted press too; without this the button would neither draw
    // itself nor send its click.
    return CallWindowProc(g_oldButtonProc, hwnd, uMsg, wParam, lParam);
}

static void OnCreate(HWND hwnd, LPCREATESTRUCT cs)
{
    CreateWindowEx(0, L"STATIC", L"Press the button", WS_CHILD | WS_VISIBLE | SS_CENTER,
                   10, 20, 220, 20, hwnd, (HMENU)IDC_LABEL, cs->hInstance, NULL);
    HWND button = CreateWindowEx(0, L"BUTTON", L"Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                 70, 60, 100, 30, hwnd, (HMENU)IDC_PRESS, cs->hInstance, NULL);
    // SetWindowLongPtr returns the procedure it replaces, which is kept for the forwarding call.
    g_oldButtonProc = (WNDPROC)SetWindowLongPtr(button, GWLP_WNDPROC, (LONG_PTR)ButtonSubclassProc);
}

static void OnCommand(HWND hwnd, int id)
{
    if (id != IDC_PRESS)
        return;
    WCHAR text[64];
    // This counts presses, not clicks: a press released outside the button raises the number
    // without a WM_COMMAND, so the next click can show a jump of two.
    wsprintf(text, L"Pressed %d times", g_presses);
    SetDlgItemText(hwnd, IDC_LABEL, text);
    MessageBox(hwnd, text, L"Controls", MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        OnCreate(hwnd, (LPCREATESTRUCT)lParam);
        return 0;
    case WM_COMMAND:
        OnCommand(hwnd, LOWORD(wParam));
        return 0;
    case WM_DESTROY:
        // The program ends with 0 if the button saw a press and with 3 if it saw none.
        PostQuitMessage(g_presses > 0 ? 0 : 3);
        return 0;
    }
    return DefWindowProc(hwnd, uMsg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSEX wcex = {0};
    wcex.cbSize = sizeof(WNDCLASSEX);
    wcex.lpfnWndProc = MainWndProc;
    wcex.hInstance = hInstance;
    wcex.hCursor = LoadCursor(NULL, IDC_ARROW);
    wcex.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wcex.lpszClassName = L"ControlsWindow";
    if (!RegisterClassEx(&wcex))
        return 1;

    HWND hwnd = CreateWindowEx(0, L"ControlsWindow", L"Controls", WS_OVERLAPPEDWINDOW,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
