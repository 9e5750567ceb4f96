/* A square drifting across the window and bouncing off its edges, moved by the time that has
   passed since the last frame. The loop never waits for a message: it takes what PeekMessage
   finds, and draws a frame whenever the queue is empty, as a game's loop does. A tap turns the
   square back. On closing it reports its frames, taps and where the square ended up. */
#include <windows.h>
#include <tchar.h>

#define SIDE 16            /* the square's side, pixels */
#define SPEED_X 120        /* pixels a second */
#define SPEED_Y 90
#define BACKGROUND RGB(240, 240, 224)
#define SQUARE RGB(32, 96, 160)

typedef struct {
    int cx, cy;            /* client size */
    int x, y;              /* the square's top-left corner, in 1/1000 pixel */
    int dx, dy;            /* pixels a second, signed */
    RECT drawn;            /* where the square was last drawn */
    DWORD last;            /* GetTickCount at the last frame */
    DWORD start;
    unsigned frames, taps;
    BOOL running;
} Drift;

static Drift drift;

static void Bounce(int* pos, int* speed, int limit)
{
    int max = limit > SIDE ? (limit - SIDE) * 1000 : 0;
    if (*pos < 0) {
        *pos = -*pos;
        *speed = -*speed;
    } else if (*pos > max) {
        *pos = 2 * max - *pos;
        *speed = -*speed;
    }
    if (*pos < 0) *pos = 0;  /* a step longer than the window is wide */
    if (*pos > max) *pos = max;
}

static void Move(DWORD now)
{
    int elapsed = (int)(now - drift.last);
    drift.last = now;
    drift.x += drift.dx * elapsed;
    drift.y += drift.dy * elapsed;
    Bounce(&drift.x, &drift.dx, drift.cx);
    Bounce(&drift.y, &drift.dy, drift.cy);
}

static RECT SquareRect(void)
{
    RECT r;
    r.left = drift.x / 1000;
    r.top = drift.y / 1000;
    r.right = r.left + SIDE;
    r.bottom = r.top + SIDE;
    return r;
}

static void DrawSquare(HDC hdc, HBRUSH ground, HBRUSH square)
{
    RECT now = SquareRect();
    FillRect(hdc, &drift.drawn, ground);
    FillRect(hdc, &now, square);
    drift.drawn = now;
}

/* One frame: the square moves as far as the time since the last frame takes it. */
static void Frame(HWND hwnd)
{
    HDC hdc;
    HBRUSH ground, square;
    Move(GetTickCount());
    hdc = GetDC(hwnd);
    ground = CreateSolidBrush(BACKGROUND);
    square = CreateSolidBrush(SQUARE);
    DrawSquare(hdc, ground, square);
    DeleteObject(ground);
    DeleteObject(square);
    ReleaseDC(hwnd, hdc);
    drift.frames++;
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT all;
    HBRUSH ground = CreateSolidBrush(BACKGROUND);
    HBRUSH square = CreateSolidBrush(SQUARE);
    GetClientRect(hwnd, &all);
    FillRect(hdc, &all, ground);
    SetRectEmpty(&drift.drawn);
    DrawSquare(hdc, ground, square);
    DeleteObject(ground);
    DeleteObject(square);
    EndPaint(hwnd, &ps);
}

static void Report(void)
{
    TCHAR line[128];
    RECT r = SquareRect();
    wsprintf(line, TEXT("drift: %u frames, %u taps, square at (%d, %d) after %u ms\n"), drift.frames,
             drift.taps, r.left, r.top, (unsigned)(GetTickCount() - drift.start));
    OutputDebugString(line);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        drift.start = drift.last = GetTickCount();
        drift.x = drift.y = 20 * 1000;
        drift.dx = SPEED_X;
        drift.dy = SPEED_Y;
        drift.running = TRUE;
        return 0;
    case WM_SIZE:
        drift.cx = LOWORD(lParam);
        drift.cy = HIWORD(lParam);
        return 0;
    case WM_LBUTTONDOWN:
        drift.dx = -drift.dx;
        drift.dy = -drift.dy;
        drift.taps++;
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        drift.running = FALSE;
        Report();
        PostQuitMessage(0);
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

    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = TEXT("Drift");
    if (!RegisterClass(&wc)) return 1;
    hwnd = CreateWindow(TEXT("Drift"), TEXT("Drift"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    for (;;) {
        if (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else if (drift.running) {
            Frame(hwnd);  /* nothing is waiting: the next frame */
        }
    }
    return (int)msg.wParam;
}
