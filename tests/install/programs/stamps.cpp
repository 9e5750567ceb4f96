// A stamp pad: every tap stamps a sun, twice its size, where it lands. The sun is a BITMAP
// resource with a black surround; a monochrome mask made in the program (white outside the
// circle) is laid down with SRCAND and the picture over it with SRCPAINT, so the pad's own
// colour stays round the sun. The latest stamp gets a dotted frame, and Enter reports the
// pixels at its middle and its corner. Written as for the system; only the include line names
// the device.
#include <platform/winapi.h>

#include "stamps_ids.h"

#define SIDE 16         // the picture's pixels
#define SCALE 2         // stamped this much larger
#define MAX_STAMPS 64

static HBITMAP g_sun, g_mask;
static POINT g_stamps[MAX_STAMPS];
static int g_count = 0;
static const COLORREF PAD = RGB(200, 220, 255);

// One bit a pixel, rows of 16 bits: 1 (white) outside the circle of the picture, 0 inside.
static HBITMAP MakeMask(void)
{
    BYTE bits[SIDE * 2];
    for (int y = 0; y < SIDE; y++) {
        WORD row = 0;
        for (int x = 0; x < SIDE; x++) {
            int dx = 2 * x - (SIDE - 1), dy = 2 * y - (SIDE - 1);
            if (dx * dx + dy * dy > (SIDE - 1) * (SIDE - 1))
                row |= (WORD)(0x8000 >> x);
        }
        bits[2 * y] = HIBYTE(row);
        bits[2 * y + 1] = LOBYTE(row);
    }
    return CreateBitmap(SIDE, SIDE, 1, 1, bits);
}

static RECT StampRect(POINT at)
{
    RECT r;
    SetRect(&r, at.x - SIDE * SCALE / 2, at.y - SIDE * SCALE / 2, at.x + SIDE * SCALE / 2, at.y + SIDE * SCALE / 2);
    return r;
}

static void Stamp(HDC hdc, HDC source, POINT at)
{
    RECT r = StampRect(at);
    // The mask in the destination's colours: black (0) where the sun goes, white (1) around it.
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkColor(hdc, RGB(255, 255, 255));
    HBITMAP old = (HBITMAP)SelectObject(source, g_mask);
    StretchBlt(hdc, r.left, r.top, SIDE * SCALE, SIDE * SCALE, source, 0, 0, SIDE, SIDE, SRCAND);
    SelectObject(source, g_sun);
    StretchBlt(hdc, r.left, r.top, SIDE * SCALE, SIDE * SCALE, source, 0, 0, SIDE, SIDE, SRCPAINT);
    SelectObject(source, old);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH pad = CreateSolidBrush(PAD);
    FillRect(hdc, &rc, pad);
    DeleteObject(pad);
    // A hatched band along the top, inverted where the pattern's lines are.
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
    HBRUSH oldBrush = (HBRUSH)SelectObject(hdc, hatch);
    PatBlt(hdc, 0, 0, rc.right, 12, PATINVERT);
    SelectObject(hdc, oldBrush);
    DeleteObject(hatch);
    HDC source = CreateCompatibleDC(hdc);
    for (int i = 0; i < g_count; i++)
        Stamp(hdc, source, g_stamps[i]);
    DeleteDC(source);
    if (g_count > 0) {
        RECT r = StampRect(g_stamps[g_count - 1]);
        InflateRect(&r, 2, 2);
        DrawFocusRect(hdc, &r);
    }
    EndPaint(hwnd, &ps);
}

static void Report(HWND hwnd)
{
    UpdateWindow(hwnd);
    if (g_count == 0)
        return;
    RECT r = StampRect(g_stamps[g_count - 1]);
    HDC hdc = GetDC(hwnd);
    COLORREF middle = GetPixel(hdc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    COLORREF corner = GetPixel(hdc, r.left + 1, r.top + 1);
    ReleaseDC(hwnd, hdc);
    TCHAR text[120];
    wsprintf(text, TEXT("stamps: %d stamps, middle %06X, corner %s\n"), g_count, middle,
             corner == PAD ? TEXT("the pad's") : TEXT("not the pad's"));
    OutputDebugString(text);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        g_sun = LoadBitmap(((LPCREATESTRUCT)lParam)->hInstance, MAKEINTRESOURCE(IDB_SUN));
        g_mask = MakeMask();
        return g_sun && g_mask ? 0 : -1;
    case WM_LBUTTONDOWN:
        if (g_count < MAX_STAMPS) {
            g_stamps[g_count].x = GET_X_LPARAM(lParam);
            g_stamps[g_count].y = GET_Y_LPARAM(lParam);
            g_count++;
            InvalidateRect(hwnd, NULL, FALSE);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            Report(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        DeleteObject(g_sun);
        DeleteObject(g_mask);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    static TCHAR szAppName[] = TEXT("Stamps");
    WNDCLASS wndclass;
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = NULL;
    wndclass.lpszMenuName = NULL;
    wndclass.lpszClassName = szAppName;
    if (!RegisterClass(&wndclass))
        return 0;

    HWND hwnd = CreateWindow(szAppName, TEXT("Stamps"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
