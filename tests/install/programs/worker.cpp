// A worker thread that does its work in steps and posts its progress to the window, which
// shows it; the window waits for the worker before it goes.
#include <platform/winapi.h>

// Shows the progress of a background thread as a bar and a percentage. Creating the window starts
// the thread, which never touches the shared state: it posts messages, and the window's own thread
// stores the values and repaints, so no lock is needed. Destroying the window waits for the thread
// to end, then quits with a code that tells whether the final message had been handled.
#define WM_APP_PROGRESS (WM_APP + 1)
#define WM_APP_DONE (WM_APP + 2)
#define STEPS 10
#define STEP_MS 50

static HWND g_hwnd = NULL;
static HANDLE g_worker = NULL;
static int g_percent = 0;
static BOOL g_done = FALSE;

static DWORD WINAPI WorkerThread(LPVOID param)
{
    HWND hwnd = (HWND)param;
    for (int step = 1; step <= STEPS; step++) {
        Sleep(STEP_MS);
        // Posting returns without waiting for the window. A sent message would deadlock with
        // WM_DESTROY, where the window's thread is blocked waiting for this one. Step 3 of 10
        // posts 30.
        PostMessage(hwnd, WM_APP_PROGRESS, (WPARAM)(step * 100 / STEPS), 0);
    }
    PostMessage(hwnd, WM_APP_DONE, 0, 0);
    return 0;
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Multiplies before dividing to keep the integer precision: a client width of 220 at 50
    // percent gives a right edge of 10 + 200 * 50 / 100 = 110.
    RECT bar = {10, 40, 10 + (rc.right - 20) * g_percent / 100, 60};
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    TCHAR text[32];
    wsprintf(text, g_done ? _T("Done") : _T("%d%%"), g_percent);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, &rc, DT_CENTER | DT_TOP | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        // The handle goes in as the parameter because g_hwnd is not assigned until CreateWindow
        // returns, after this message.
        g_worker = CreateThread(NULL, 0, WorkerThread, hwnd, 0, NULL);
        return g_worker ? 0 : -1;
    case WM_APP_PROGRESS:
        g_percent = (int)wParam;
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_APP_DONE:
        g_done = TRUE;
        SetWindowText(hwnd, _T("Worker: done"));
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        WaitForSingleObject(g_worker, INFINITE);
        CloseHandle(g_worker);
        // The thread's last message may still be queued when the window closes early, and the exit
        // code is then 4.
        PostQuitMessage(g_done ? 0 : 4);
        return 0;
    }
    return DefWindowProc(hwnd, uMsg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wc = {0};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = _T("WorkerWindow");
    RegisterClass(&wc);

    g_hwnd = CreateWindow(_T("WorkerWindow"), _T("Worker"), WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!g_hwnd)
        return 1;

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
