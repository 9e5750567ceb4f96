/* A worker thread: the window starts a thread with _beginthreadex that looks for the longest
   Collatz chain below a limit, a block of numbers at a time. The worker keeps its best so far
   under a critical section and posts its progress; the window shows it, and on closing asks the
   worker to stop with an event and waits for it to end. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>
#include <process.h>

/* OnCreate starts Worker, which goes through the numbers and posts messages to the window; WndProc
   turns these into repaints and a final debug line. The best pair in g_work is shared by both
   threads and is read and written under the lock, while g_done belongs to the window's thread
   alone and needs none. OnDestroy ends the worker before it releases what the worker uses. The
   worker's return value becomes the program's exit code: 0 when it finished, 1 when it was
   stopped. */
#define LIMIT 100000u
#define BLOCK 5000u
#define WM_APP_PROGRESS (WM_APP + 1)  /* wParam: numbers done */
#define WM_APP_DONE (WM_APP + 2)

typedef struct {
    HWND window;
    HANDLE stop;               /* manual-reset event: the window asks the worker to end */
    CRITICAL_SECTION lock;     /* guards best and bestSteps */
    unsigned best;
    unsigned bestSteps;
} WORK;

static WORK g_work;
static HANDLE g_thread;
static unsigned g_done;

/* Counts the steps down to 1: 6, 3, 10, 5, 16, 8, 4, 2, 1 is 8 steps, and 1 itself gives 0. n must
   not be 0, which halves to 0 for ever. The type is 64-bit because values climb far above their
   start; 27 reaches 9232. */
static unsigned Steps(unsigned long long n)
{
    unsigned steps = 0;
    while (n != 1) {
        n = (n & 1) ? 3 * n + 1 : n / 2;
        steps++;
    }
    return steps;
}

static unsigned __stdcall Worker(void* arg)
{
    WORK* work = (WORK*)arg;
    unsigned start;
    for (start = 1; start < LIMIT; start += BLOCK) {
        /* Blocks start at 1, 5001 and so on up to 95001, where min cuts the end from 100001 to
           100000. LIMIT itself is not tested, and the last progress value is 99999. */
        unsigned n, end = min(start + BLOCK, LIMIT);
        /* A timeout of 0 only looks at the event. It is checked once a block, so closing the
           window waits for at most the block in hand. */
        if (WaitForSingleObject(work->stop, 0) == WAIT_OBJECT_0)
            return 1;
        for (n = start; n < end; n++) {
            unsigned steps = Steps(n);
            EnterCriticalSection(&work->lock);
            /* The strict comparison keeps the smallest start among chains of equal length. Both
               fields change under one lock, so a reader never sees a number with another's steps. */
            if (steps > work->bestSteps) {
                work->best = n;
                work->bestSteps = steps;
            }
            LeaveCriticalSection(&work->lock);
        }
        /* Posting does not wait for the window's thread. A SendMessage here could deadlock with
           OnDestroy, which blocks that thread until the worker ends. */
        PostMessage(work->window, WM_APP_PROGRESS, end - 1, 0);
    }
    PostMessage(work->window, WM_APP_DONE, 0, 0);
    return 0;
}

static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    unsigned id;
    UNREFERENCED_PARAMETER(lpCreateStruct);
    g_work.window = hwnd;
    /* The event and the lock have to exist before the thread starts, since Worker uses them at
       once. */
    g_work.stop = CreateEvent(NULL, TRUE, FALSE, NULL);
    InitializeCriticalSection(&g_work.lock);
    g_thread = (HANDLE)_beginthreadex(NULL, 0, Worker, &g_work, 0, &id);
    return g_work.stop != NULL && g_thread != NULL;
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT rc;
    TCHAR text[128];
    HDC hdc = BeginPaint(hwnd, &ps);
    /* The lock covers only the formatting; drawing from the copied text keeps the worker from
       waiting on it. The best pair may already come from a block that g_done does not count yet. */
    EnterCriticalSection(&g_work.lock);
    _stprintf(text, _T("%u of %u numbers\nlongest chain so far: %u (%u steps)"), g_done, LIMIT - 1, g_work.best,
              g_work.bestSteps);
    LeaveCriticalSection(&g_work.lock);
    GetClientRect(hwnd, &rc);
    DrawText(hdc, text, -1, &rc, DT_CENTER);
    EndPaint(hwnd, &ps);
}

static void OnDestroy(HWND hwnd)
{
    DWORD code = 0;
    UNREFERENCED_PARAMETER(hwnd);
    SetEvent(g_work.stop);
    /* The handles and the lock can go only after this wait, because the worker may still be using
       them. The exit code is read before the thread's handle is closed. */
    WaitForSingleObject(g_thread, INFINITE);
    GetExitCodeThread(g_thread, &code);
    CloseHandle(g_thread);
    CloseHandle(g_work.stop);
    DeleteCriticalSection(&g_work.lock);
    PostQuitMessage((int)code);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TCHAR text[96];
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
    case WM_APP_PROGRESS:
        g_done = (unsigned)wParam;
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_APP_DONE:
        EnterCriticalSection(&g_work.lock);
        _stprintf(text, _T("crunch: below %u the longest chain starts at %u (%u steps)\n"), LIMIT, g_work.best,
                  g_work.bestSteps);
        LeaveCriticalSection(&g_work.lock);
        OutputDebugString(text);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI _tWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_WAIT);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = _T("Crunch");
    if (!RegisterClass(&wc))
        return 1;
    hwnd = CreateWindow(_T("Crunch"), _T("Collatz"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
