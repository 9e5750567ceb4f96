// The classic scratch program: a window class, a message loop, a paint handler and a timer
// that ticks every 100 ms and counts on screen. Written as for the system; only the include
// line names the device.
#include <platform/winapi.h>

// WM_CREATE starts the timer, each of its ticks raises g_ticks and invalidates the window, and
// OnPaint turns the number into text. Painting changes no state, so a repaint for another reason
// shows the same count. WM_DESTROY stops the timer and posts the quit message that ends the loop
// in WinMain.
#define IDT_TICK 1
#define TICK_MS 100

static int g_ticks = 0;

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    TCHAR text[64];
    wsprintf(text, TEXT("Ticks: %d"), g_ticks);
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetBkMode(hdc, TRANSPARENT);
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    DrawText(hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        SetTimer(hwnd, IDT_TICK, TICK_MS, NULL);
        return 0;
    case WM_TIMER:
        if (wParam == IDT_TICK) {
            // This counts WM_TIMER messages handled, not time passed: ticks that fall due while
            // the window is busy are merged into one, so 50 means at least about five seconds.
            g_ticks++;
            // The background is erased because the text is drawn transparently; otherwise the new
            // digits would lie over the old ones.
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, IDT_TICK);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, uMsg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wc;
    ZeroMemory(&wc, sizeof(wc));
    // A change of size repaints the whole client area, which keeps the text centred.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = TEXT("Scratch");
    if (!RegisterClass(&wc))
        return 1;

    HWND hwnd = CreateWindow(TEXT("Scratch"), TEXT("Scratch"), WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
