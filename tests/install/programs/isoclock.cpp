// A round clock drawn in MM_ISOTROPIC: the face is a circle of radius 1000 logical units in the
// middle of the client area with the y axis up, whatever the window's shape. The second hand is
// put on and taken off by R2_NOTXORPEN every second; a tap names the logical point it hit
// (DPtoLP), with where the second hand's tip was in device pixels (LPtoDP) after five seconds. Written as for the system; only the include line names the device.
#include <platform/winapi.h>

#include <math.h>

#define TIMER_ID 1
#define FACE 1000          // logical units: the face's radius
#define SECOND_HAND 880
#define MINUTE_HAND 780
#define HOUR_HAND 520
#define REPORT_AT 5        // seconds after the start: the tip is reported once

static const double TWO_PI = 6.283185307179586;
static int g_secondsShown = -1;  // the second the second hand shows, -1 before the first paint
static int g_ticks = 0;
static POINT g_reportedTip = {-1, -1};  // the second hand's tip in pixels at the report's tick

// Logical coordinates for the whole client area: (0, 0) in its middle, FACE units to the
// nearer edge, y up.
static void SetClockMapping(HWND hwnd, HDC hdc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetMapMode(hdc, MM_ISOTROPIC);
    SetWindowExtEx(hdc, FACE + 60, FACE + 60, NULL);
    SetViewportExtEx(hdc, rc.right / 2, -rc.bottom / 2, NULL);
    SetViewportOrgEx(hdc, rc.right / 2, rc.bottom / 2, NULL);
}

// Where a hand of the given length points at a fraction of a turn past twelve.
static POINT HandTip(double turn, int length)
{
    POINT p;
    p.x = (LONG)floor(sin(turn * TWO_PI) * length + 0.5);
    p.y = (LONG)floor(cos(turn * TWO_PI) * length + 0.5);
    return p;
}

static void DrawHand(HDC hdc, double turn, int length, int width, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HPEN old = (HPEN)SelectObject(hdc, pen);
    POINT tip = HandTip(turn, length);
    MoveToEx(hdc, 0, 0, NULL);
    LineTo(hdc, tip.x, tip.y);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// The second hand in R2_NOTXORPEN: drawn twice at one place, it is gone again.
static void ToggleSecondHand(HDC hdc, int second)
{
    int oldMode = SetROP2(hdc, R2_NOTXORPEN);
    DrawHand(hdc, second / 60.0, SECOND_HAND, 0, RGB(200, 0, 0));
    SetROP2(hdc, oldMode);
}

static void DrawFace(HDC hdc, const SYSTEMTIME* now)
{
    HBRUSH face = CreateSolidBrush(RGB(255, 250, 230));
    HPEN rim = CreatePen(PS_SOLID, 30, RGB(40, 40, 90));
    HBRUSH oldBrush = (HBRUSH)SelectObject(hdc, face);
    HPEN oldPen = (HPEN)SelectObject(hdc, rim);
    Ellipse(hdc, -FACE, FACE, FACE, -FACE);
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    SelectObject(hdc, GetStockObject(NULL_PEN));
    for (int hour = 0; hour < 12; hour++) {
        POINT c = HandTip(hour / 12.0, 900);
        int r = hour % 3 == 0 ? 50 : 25;
        Ellipse(hdc, c.x - r, c.y + r, c.x + r, c.y - r);
    }
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(face);
    DeleteObject(rim);
    double minutes = now->wMinute + now->wSecond / 60.0;
    DrawHand(hdc, (now->wHour % 12 + minutes / 60.0) / 12.0, HOUR_HAND, 60, RGB(20, 20, 20));
    DrawHand(hdc, minutes / 60.0, MINUTE_HAND, 35, RGB(20, 20, 20));
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    SYSTEMTIME now;
    HDC hdc = BeginPaint(hwnd, &ps);
    GetLocalTime(&now);
    SetClockMapping(hwnd, hdc);
    DrawFace(hdc, &now);
    g_secondsShown = now.wSecond;
    ToggleSecondHand(hdc, g_secondsShown);
    EndPaint(hwnd, &ps);
}

static void OnTimer(HWND hwnd)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    g_ticks++;
    if (g_secondsShown < 0)
        return;
    HDC hdc = GetDC(hwnd);
    SetClockMapping(hwnd, hdc);
    if (now.wSecond == 0) {
        // A new minute moves the other hands too: the whole face again.
        InvalidateRect(hwnd, NULL, FALSE);
    } else if (now.wSecond != g_secondsShown) {
        ToggleSecondHand(hdc, g_secondsShown);
        g_secondsShown = now.wSecond;
        ToggleSecondHand(hdc, g_secondsShown);
    }
    if (g_ticks == REPORT_AT) {
        g_reportedTip = HandTip(g_secondsShown / 60.0, SECOND_HAND);
        LPtoDP(hdc, &g_reportedTip, 1);
    }
    ReleaseDC(hwnd, hdc);
}

static void OnTap(HWND hwnd, int x, int y)
{
    HDC hdc = GetDC(hwnd);
    SetClockMapping(hwnd, hdc);
    POINT p;
    p.x = x;
    p.y = y;
    DPtoLP(hdc, &p, 1);
    ReleaseDC(hwnd, hdc);
    BOOL inside = p.x * p.x + p.y * p.y <= FACE * FACE;
    TCHAR text[160];
    wsprintf(text, TEXT("isoclock: tap at logical (%d, %d), %s the face; after %d ticks the second hand's tip was at pixel (%d, %d)\n"),
             p.x, p.y, inside ? TEXT("on") : TEXT("off"), REPORT_AT, g_reportedTip.x, g_reportedTip.y);
    OutputDebugString(text);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetTimer(hwnd, TIMER_ID, 1000, NULL);
        return 0;
    case WM_TIMER:
        OnTimer(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        OnTap(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, TIMER_ID);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    static TCHAR szAppName[] = TEXT("Clock");
    WNDCLASS wndclass;
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName = NULL;
    wndclass.lpszClassName = szAppName;
    if (!RegisterClass(&wndclass))
        return 0;

    HWND hwnd = CreateWindow(szAppName, TEXT("Clock"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
