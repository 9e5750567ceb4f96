// Counting primes on a worker thread: the window starts the count, the worker posts its progress
// every thousand numbers and sleeps a little between blocks so the window stays lively, and
// closing the window asks the worker to stop and waits for it. A button restarts the count;
// the result is shown in a message box. Written as for the system; only the include line names
// the device.
#include <platform/winapi.h>

// The worker keeps its tally in local variables and hands it to the window in posted messages, so
// the totals that OnPaint reads are touched by the window's thread alone. The stop flag is the one
// variable both threads use, through interlocked calls. StartCount and WM_DESTROY follow the same
// order: raise the flag, wait for the thread, close its handle.
#define WM_APP_PROGRESS (WM_APP + 1)
#define WM_APP_DONE (WM_APP + 2)
#define IDC_START 200
#define LIMIT 20000
#define BLOCK 1000

static HANDLE g_thread = NULL;
// Nonzero asks the worker to leave; it looks at this before each number.
static volatile LONG g_stop = 0;
static HWND g_main;
static UINT g_found, g_checked, g_last;

static BOOL IsPrime(UINT n)
{
    if (n < 2)
        return FALSE;
    // Trial division up to the square root is enough, since a larger divisor would pair with a
    // smaller one. For 49, d reaches 7 and finds it; for 47 the loop ends after 6.
    for (UINT d = 2; d * d <= n; d++)
        if (n % d == 0)
            return FALSE;
    return TRUE;
}

static DWORD WINAPI CountPrimes(LPVOID param)
{
    HWND hwnd = (HWND)param;
    UINT found = 0, last = 0;
    for (UINT n = 0; n <= LIMIT; n++) {
        // A stopped run returns without posting WM_APP_DONE, so no result is shown for it.
        if (InterlockedCompareExchange(&g_stop, 0, 0))
            return 1;
        if (IsPrime(n)) {
            found++;
            last = n;
        }
        if (n % BLOCK == 0) {
            // Posting does not wait for the window, so the worker cannot hang while the window's
            // thread is waiting for it to end. The first post is for n = 0; the one for n = 1000
            // carries 168 primes.
            PostMessage(hwnd, WM_APP_PROGRESS, n, found);
            Sleep(10);
        }
    }
    PostMessage(hwnd, WM_APP_DONE, found, last);
    return 0;
}

static void StartCount(HWND hwnd)
{
    if (g_thread) {
        InterlockedExchange(&g_stop, 1);
        WaitForSingleObject(g_thread, INFINITE);
        CloseHandle(g_thread);
    }
    // The flag may be cleared only after the old worker has ended, or that worker could miss the
    // request and go on counting.
    InterlockedExchange(&g_stop, 0);
    g_found = g_checked = g_last = 0;
    DWORD id;
    g_thread = CreateThread(NULL, 0, CountPrimes, hwnd, 0, &id);
    // The button stays disabled until WM_APP_DONE is handled. That message waits in the queue
    // until this function has returned, so even a quick worker cannot have its enabling undone
    // here.
    EnableWindow(GetDlgItem(hwnd, IDC_START), FALSE);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The text starts below the button, which ends at y = 40.
    rc.top = 60;
    TCHAR text[128];
    wsprintf(text, TEXT("Checked %u of %u\nFound %u, last %u (0x%X)"), g_checked, LIMIT, g_found, g_last, g_last);
    DrawText(hdc, text, -1, &rc, DT_CENTER | DT_WORDBREAK);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateWindow(TEXT("BUTTON"), TEXT("Count again"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                     60, 10, 120, 30, hwnd, (HMENU)IDC_START, ((LPCREATESTRUCT)lParam)->hInstance, NULL);
        // CreateWindow has not returned yet, so g_main is still unset; the worker gets the handle
        // as its parameter.
        StartCount(hwnd);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_START && HIWORD(wParam) == BN_CLICKED)
            StartCount(hwnd);
        return 0;
    case WM_APP_PROGRESS:
        g_checked = (UINT)wParam;
        g_found = (UINT)lParam;
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_APP_DONE: {
        g_checked = LIMIT;
        g_found = (UINT)wParam;
        g_last = (UINT)lParam;
        InvalidateRect(hwnd, NULL, TRUE);
        EnableWindow(GetDlgItem(hwnd, IDC_START), TRUE);
        TCHAR text[64];
        // The loop includes LIMIT itself, hence "below 20001".
        wsprintf(text, TEXT("%u primes below %u"), g_found, LIMIT + 1);
        OutputDebugString(text);
        MessageBox(hwnd, text, TEXT("Primes"), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        if (g_thread) {
            InterlockedExchange(&g_stop, 1);
            // Waiting here keeps the worker from outliving the window it posts to.
            WaitForSingleObject(g_thread, INFINITE);
            CloseHandle(g_thread);
            g_thread = NULL;
        }
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = TEXT("Primes");
    if (!RegisterClass(&wc))
        return 1;
    g_main = CreateWindow(TEXT("Primes"), TEXT("Primes"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!g_main)
        return 1;
    ShowWindow(g_main, nCmdShow);
    UpdateWindow(g_main);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
