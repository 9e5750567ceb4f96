/* A timer clock: a one-second timer, the local time read at each tick, and a face with hour,
   minute and second hands drawn around the centre of the window, the digital time beneath. It
   repaints only when the second has changed, and says the time it shows. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>
#include <strsafe.h>
#include <math.h>

/* WM_CREATE and OnTimer write the local time into g_shown, and OnPaint draws from that copy alone,
   so the hands and the digits agree even when painting comes late. WM_SIZE keeps the client size
   that OnPaint scales the face by. Painting is never called directly: OnTimer invalidates the
   window and WM_PAINT follows from the message loop. OnDial turns fractions of a turn into pixels
   for the marks and for all three hands. */
#define ID_TIMER 1
#define TICK_MS 1000
#define TWO_PI 6.283185307179586

static SYSTEMTIME g_shown;
static int g_cxClient, g_cyClient;

/* The point at a fraction of a turn clockwise from twelve, at a radius. */
static POINT OnDial(POINT centre, double turn, int radius)
{
    /* Sine goes to x and cosine to y because turns start at twelve and run clockwise; y is
       subtracted since pixels count downwards. A quarter turn at radius 100 gives centre.x + 100
       and an unchanged y. */
    POINT pt;
    pt.x = centre.x + (LONG)(radius * sin(turn * TWO_PI) + 0.5);
    pt.y = centre.y - (LONG)(radius * cos(turn * TWO_PI) + 0.5);
    return pt;
}

static void DrawHand(HDC hdc, POINT centre, double turn, int length, int width)
{
    POINT pts[4];
    /* The corners go round a thin kite: tip, one side, a short tail of twice the width behind the
       centre, other side. Turns below 0 or above 1 are fine, as sine and cosine repeat. */
    pts[0] = OnDial(centre, turn, length);
    pts[1] = OnDial(centre, turn + 0.25, width);
    pts[2] = OnDial(centre, turn + 0.5, width * 2);
    pts[3] = OnDial(centre, turn - 0.25, width);
    Polygon(hdc, pts, 4);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    /* The 40 pixels are kept free for the digits. A client area of 400 by 340 gives min(400, 300)
       / 2 - 8 = 142, so the face ends at y 292 and the text starts at 296. */
    int radius = min(g_cxClient, g_cyClient - 40) / 2 - 8;
    POINT centre;
    TCHAR digits[16];
    RECT below;
    int i;
    /* Each hand carries the fraction of the smaller unit, so it creeps instead of jumping: at
       3:30:00 hours is 3.5, and the hour hand stands at 3.5 / 12 of a turn. */
    double seconds = g_shown.wSecond, minutes = g_shown.wMinute + seconds / 60;
    double hours = (g_shown.wHour % 12) + minutes / 60;

    centre.x = g_cxClient / 2;
    centre.y = radius + 8;
    Ellipse(hdc, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    for (i = 0; i < 60; i++) {
        POINT outer = OnDial(centre, i / 60.0, radius - 2);
        /* Every fifth mark is an hour mark and reaches 12 pixels in from the rim instead of 5. */
        POINT inner = OnDial(centre, i / 60.0, radius - (i % 5 ? 5 : 12));
        MoveToEx(hdc, outer.x, outer.y, NULL);
        LineTo(hdc, inner.x, inner.y);
    }
    /* Selected only after the ellipse, so the grey fills the hands and not the face. A stock brush
       needs no deleting. */
    SelectBrush(hdc, GetStockBrush(GRAY_BRUSH));
    DrawHand(hdc, centre, hours / 12, radius * 5 / 10, 5);
    DrawHand(hdc, centre, minutes / 60, radius * 8 / 10, 4);
    {
        HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
        HPEN old = SelectPen(hdc, red);
        POINT tip = OnDial(centre, seconds / 60, radius - 6);
        MoveToEx(hdc, centre.x, centre.y, NULL);
        LineTo(hdc, tip.x, tip.y);
        /* SelectPen puts the old pen back and returns the red one, which can be deleted only once
           it is out of the device context. */
        DeletePen(SelectPen(hdc, old));
    }
    StringCchPrintf(digits, ARRAYSIZE(digits), _T("%02d:%02d:%02d"), g_shown.wHour, g_shown.wMinute, g_shown.wSecond);
    SetRect(&below, 0, centre.y + radius + 4, g_cxClient, g_cyClient);
    DrawText(hdc, digits, -1, &below, DT_CENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
}

static void OnTimer(HWND hwnd, UINT id)
{
    SYSTEMTIME now;
    TCHAR text[48];
    UNREFERENCED_PARAMETER(id);
    GetLocalTime(&now);
    /* Timer ticks drift against the clock, so two can fall within one second; the second of them
       changes nothing. */
    if (now.wSecond == g_shown.wSecond && now.wMinute == g_shown.wMinute && now.wHour == g_shown.wHour)
        return;
    g_shown = now;
    InvalidateRect(hwnd, NULL, TRUE);
    if (FAILED(StringCchPrintf(text, ARRAYSIZE(text), _T("clock: %02d:%02d:%02d\n"), now.wHour, now.wMinute, now.wSecond)))
        return;
    OutputDebugString(text);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        /* The first tick comes a second after creation, so without this the first paint would show
           00:00:00. */
        GetLocalTime(&g_shown);
        if (!SetTimer(hwnd, ID_TIMER, TICK_MS, NULL))
            return -1;
        return 0;
    case WM_SIZE:
        g_cxClient = GET_X_LPARAM(lParam);
        g_cyClient = GET_Y_LPARAM(lParam);
        return 0;
        HANDLE_MSG(hwnd, WM_TIMER, OnTimer);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
    case WM_DESTROY:
        KillTimer(hwnd, ID_TIMER);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int APIENTRY _tWinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPTSTR lpCmdLine,
                       _In_ int nCmdShow)
{
    WNDCLASSEX wc = {sizeof(WNDCLASSEX)};
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);

    /* The face is scaled to the window, so any change of size has to repaint all of it, not just
       the newly exposed strip. */
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = _T("Clock");
    if (!RegisterClassEx(&wc))
        return 1;
    hwnd = CreateWindow(_T("Clock"), _T("Clock"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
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
