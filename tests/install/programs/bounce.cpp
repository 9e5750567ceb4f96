// A ball that bounces around the client area on a 50 ms timer, drawn with a brush of its own;
// space pauses and restarts it, a tap moves it to the stylus. The status line shows the
// bounces and the tick count. Written as for the system; only the include line names the device.
#include <platform/winapi.h>

// WndProc drives one small animation whose state sits in file-level variables, so the handlers and
// the paint code share it without passing it around. WM_SIZE stores the client size, WM_TIMER
// calls MoveBall, and MoveBall invalidates the window so that OnPaint redraws the ball and the
// status line. Pausing stops the timer itself, so the ball then stays put until space starts it
// again or a tap moves it.
#define ID_TIMER 1
#define TIMER_MS 50
#define BALL_RADIUS 10
#define STEP 6

static int cxClient, cyClient;
static int xBall = 40, yBall = 40, dx = STEP, dy = STEP;
static int bounces = 0;
static BOOL paused = FALSE;
static DWORD startTicks;

static void MoveBall(HWND hwnd)
{
    xBall += dx;
    yBall += dy;
    // The step has already been taken here, so turning back needs two steps: one undoes it, one
    // moves the other way. With a width of 240, a ball at 228 goes to 234, its edge at 244 is
    // outside, dx becomes -6 and the ball lands on 222. Hitting a corner counts two bounces, one
    // for each axis.
    if (xBall - BALL_RADIUS < 0 || xBall + BALL_RADIUS > cxClient) {
        dx = -dx;
        xBall += 2 * dx;
        bounces++;
    }
    if (yBall - BALL_RADIUS < 0 || yBall + BALL_RADIUS > cyClient) {
        dy = -dy;
        yBall += 2 * dy;
        bounces++;
    }
    // Erasing with the class's white brush removes the ball at its old place.
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT band = {0, 0, cxClient, 20};
    HBRUSH bandBrush = CreateSolidBrush(RGB(224, 224, 255));
    FillRect(hdc, &band, bandBrush);
    DeleteObject(bandBrush);

    TCHAR status[64];
    // The unsigned difference stays right when the tick counter wraps. It is printed as eight hex
    // digits of milliseconds and includes time spent paused, since startTicks is set once; the
    // asterisk marks a pause.
    wsprintf(status, TEXT("%-5d bounces %08lX%c"), bounces, GetTickCount() - startTicks,
             paused ? TEXT('*') : TEXT(' '));
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 2, 2, status, lstrlen(status));

    HBRUSH ballBrush = CreateSolidBrush(RGB(200, 0, 0));
    HBRUSH oldBrush = (HBRUSH)SelectObject(hdc, ballBrush);
    Ellipse(hdc, xBall - BALL_RADIUS, yBall - BALL_RADIUS, xBall + BALL_RADIUS, yBall + BALL_RADIUS);
    // The ball brush must be out of the device context before it is deleted, so the old one goes
    // back in first.
    SelectObject(hdc, oldBrush);
    DeleteObject(ballBrush);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        startTicks = GetTickCount();
        if (!SetTimer(hwnd, ID_TIMER, TIMER_MS, NULL)) {
            MessageBox(hwnd, TEXT("Too many clocks or timers!"), TEXT("Bounce"), MB_OK);
            // Returning -1 from WM_CREATE makes the window's creation fail.
            return -1;
        }
        return 0;
    case WM_SIZE:
        cxClient = LOWORD(lParam);
        cyClient = HIWORD(lParam);
        return 0;
    case WM_TIMER:
        MoveBall(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            paused = !paused;
            if (paused)
                KillTimer(hwnd, ID_TIMER);
            else
                SetTimer(hwnd, ID_TIMER, TIMER_MS, NULL);
            // With the timer stopped nothing else asks for a repaint, so the asterisk would not
            // show without this.
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        xBall = GET_X_LPARAM(lParam);
        yBall = GET_Y_LPARAM(lParam);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        // A paused window has already killed its timer.
        if (!paused)
            KillTimer(hwnd, ID_TIMER);
        {
            TCHAR line[64];
            wsprintf(line, TEXT("bounce: %d bounces, %s\n"), bounces, paused ? TEXT("paused") : TEXT("moving"));
            OutputDebugString(line);
        }
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wndclass;
    ZeroMemory(&wndclass, sizeof(wndclass));
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.hInstance = hInstance;
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszClassName = TEXT("Bounce");
    RegisterClass(&wndclass);

    HWND hwnd = CreateWindow(TEXT("Bounce"), TEXT("Bounce"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
