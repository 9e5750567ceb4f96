// A scribble pad: the stylus draws strokes, the right button wipes the pad, the wheel makes the
// pen thicker or thinner. The points are kept so that WM_PAINT can draw them again. Written as
// for the system; only the include line names the device.
#include <platform/winapi.h>

// The drawing is a list of points in two parallel arrays, where g_strokeStart marks the points
// that begin a new stroke. Mouse messages append through AddPoint, and OnPaint replays the list
// from the start, so the picture survives being covered or resized. The pen width belongs to the
// pad and not to a stroke: turning the wheel redraws all strokes at the new width.
#define MAX_POINTS 2000
#define MIN_PEN 1
#define MAX_PEN 9

static POINT g_points[MAX_POINTS];
static BOOL g_strokeStart[MAX_POINTS];
static int g_count = 0;
static int g_penWidth = 3;
static BOOL g_drawing = FALSE;

static void UpdateTitle(HWND hwnd)
{
    TCHAR title[80];
    wsprintf(title, TEXT("Scribble: %d points, pen %d"), g_count, g_penWidth);
    SetWindowText(hwnd, title);
}

static void AddPoint(HWND hwnd, int x, int y, BOOL start)
{
    // Once 2000 points are stored, further ones are dropped until the right button empties the
    // pad.
    if (g_count >= MAX_POINTS)
        return;
    g_points[g_count].x = x;
    g_points[g_count].y = y;
    g_strokeStart[g_count] = start;
    g_count++;
    // New points only add ink, so the background is left alone, which avoids flicker.
    InvalidateRect(hwnd, NULL, FALSE);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HPEN pen = CreatePen(PS_SOLID, g_penWidth, RGB(0, 0, 128));
    HPEN oldPen = (HPEN)SelectObject(hdc, pen);
    for (int i = 0; i < g_count; i++) {
        // A starting point moves the pen without drawing, so the end of one stroke is not joined
        // to the next.
        if (g_strokeStart[i])
            MoveToEx(hdc, g_points[i].x, g_points[i].y, NULL);
        else
            LineTo(hdc, g_points[i].x, g_points[i].y);
    }
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        UpdateTitle(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        // Capture brings the button's release here even when the stylus has left the window, so
        // the stroke gets its end.
        SetCapture(hwnd);
        g_drawing = TRUE;
        AddPoint(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), TRUE);
        return 0;
    case WM_MOUSEMOVE:
        if (g_drawing && (wParam & MK_LBUTTON))
            AddPoint(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), FALSE);
        return 0;
    case WM_LBUTTONUP:
        if (g_drawing) {
            g_drawing = FALSE;
            ReleaseCapture();
            UpdateTitle(hwnd);
        }
        return 0;
    case WM_RBUTTONDOWN:
        // Resetting the count is enough to wipe the pad; the old entries are overwritten by later
        // points.
        g_count = 0;
        InvalidateRect(hwnd, NULL, TRUE);
        UpdateTitle(hwnd);
        return 0;
    case WM_MOUSEWHEEL:
        // One notch is a delta of 120 and changes the width by 1; a smaller delta divides to 0.
        // From width 8, a delta of 240 gives 10, which is then held at 9.
        g_penWidth += GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        if (g_penWidth < MIN_PEN)
            g_penWidth = MIN_PEN;
        if (g_penWidth > MAX_PEN)
            g_penWidth = MAX_PEN;
        // Erasing is needed here, as a thinner pen would otherwise leave the edges of the thicker
        // strokes.
        InvalidateRect(hwnd, NULL, TRUE);
        UpdateTitle(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    static TCHAR szAppName[] = TEXT("Scribble");
    WNDCLASS wndclass;
    // The structure is not zeroed, so each field must be assigned before RegisterClass reads it.
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor = LoadCursor(NULL, IDC_CROSS);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName = NULL;
    wndclass.lpszClassName = szAppName;
    if (!RegisterClass(&wndclass)) {
        MessageBox(NULL, TEXT("This program needs a window class."), szAppName, MB_OK);
        return 0;
    }

    HWND hwnd = CreateWindow(szAppName, TEXT("Scribble"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
