/* A mouse scribbler with capture: a canvas child window in the middle of the main one. A press
   on the canvas captures the mouse, so the stroke goes on even where the pointer leaves the
   canvas; the release ends it. Strokes are kept and drawn again at each paint; the right button
   clears them. Written with the handheld's entry point, WinMain with a wide command line. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

/* Records freehand strokes as points in one shared array and replays them on repaint. The canvas
   handlers form a sequence: a press captures the mouse and notes where the stroke starts, moves
   append points and draw straight to the screen, and the release closes the stroke and reports it.
   Painting uses only closed strokes. The main window does no drawing; it creates the canvas, keeps
   it centred and ends the program. */
#define MAX_POINTS 2048
#define MAX_STROKES 64
#define CANVAS_ID 100

static POINT g_points[MAX_POINTS];  /* every stroke's points, one after the other */
/* Stroke s covers the points from g_strokeStart[s] up to, but not including, g_strokeStart[s + 1].
   The extra slot holds the end of the 64th stroke. */
static int g_strokeStart[MAX_STROKES + 1];
static int g_pointCount;
/* Closed strokes only; the one being drawn uses this index but is not counted until the release. */
static int g_strokeCount;
static int g_outside;               /* points of the current stroke outside the canvas */
static BOOL g_drawing;

static void Say(LPCTSTR format, int a, int b, int c)
{
    TCHAR text[128];
    _sntprintf(text, ARRAYSIZE(text), format, a, b, c);
    OutputDebugString(text);
}

static void AddPoint(HWND hwnd, int x, int y)
{
    RECT rc;
    POINT pt;
    /* A full array drops the point, and it is not counted as outside either. */
    if (g_pointCount == MAX_POINTS)
        return;
    pt.x = x;
    pt.y = y;
    /* Coordinates are relative to the canvas, and with capture they can be negative or beyond its
       size; such points are stored all the same. */
    GetClientRect(hwnd, &rc);
    if (!PtInRect(&rc, pt))
        g_outside++;
    g_points[g_pointCount++] = pt;
}

static void Canvas_OnLButtonDown(HWND hwnd, BOOL fDoubleClick, int x, int y, UINT keyFlags)
{
    UNREFERENCED_PARAMETER(fDoubleClick);
    UNREFERENCED_PARAMETER(keyFlags);
    if (g_strokeCount == MAX_STROKES)
        return;
    SetCapture(hwnd);
    g_drawing = TRUE;
    g_outside = 0;
    g_strokeStart[g_strokeCount] = g_pointCount;
    AddPoint(hwnd, x, y);
}

static void Canvas_OnMouseMove(HWND hwnd, int x, int y, UINT keyFlags)
{
    HDC hdc;
    POINT last;
    UNREFERENCED_PARAMETER(keyFlags);
    /* Moves also arrive with no button held, so only those of a captured stroke count. */
    if (!g_drawing || GetCapture() != hwnd)
        return;
    /* Read before AddPoint moves the end of the array, as the new segment starts here. */
    last = g_points[g_pointCount - 1];
    AddPoint(hwnd, x, y);
    /* Drawing just the new segment avoids erasing and repainting the canvas at each move. The
       device context clips to the client area, so parts outside do not show. */
    hdc = GetDC(hwnd);
    MoveToEx(hdc, last.x, last.y, NULL);
    LineTo(hdc, x, y);
    ReleaseDC(hwnd, hdc);
}

static void Canvas_OnLButtonUp(HWND hwnd, int x, int y, UINT keyFlags)
{
    UNREFERENCED_PARAMETER(keyFlags);
    if (!g_drawing)
        return;
    AddPoint(hwnd, x, y);
    g_drawing = FALSE;
    /* The end of this stroke is stored as the start of the next. If the first stroke has 5 points,
       slot 1 becomes 5 and the count 1; a second of 7 points sets slot 2 to 12, and the report
       subtracts 5 from 12. */
    g_strokeStart[++g_strokeCount] = g_pointCount;
    /* Sends WM_CAPTURECHANGED before it returns, so the stroke is closed first. */
    ReleaseCapture();
    Say(_T("sketch: stroke %d of %d points, %d of them outside the canvas\n"), g_strokeCount,
        g_strokeStart[g_strokeCount] - g_strokeStart[g_strokeCount - 1], g_outside);
}

static void Canvas_OnRButtonDown(HWND hwnd, BOOL fDoubleClick, int x, int y, UINT keyFlags)
{
    UNREFERENCED_PARAMETER(fDoubleClick);
    UNREFERENCED_PARAMETER(x);
    UNREFERENCED_PARAMETER(y);
    UNREFERENCED_PARAMETER(keyFlags);
    Say(_T("sketch: cleared %d strokes\n"), g_strokeCount, 0, 0);
    /* Resetting the counts is enough, as the next press writes its start into slot 0 again. */
    g_strokeCount = 0;
    g_pointCount = 0;
    InvalidateRect(hwnd, NULL, TRUE);
}

static void Canvas_OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    int s, i;
    for (s = 0; s < g_strokeCount; s++) {
        MoveToEx(hdc, g_points[g_strokeStart[s]].x, g_points[g_strokeStart[s]].y, NULL);
        /* Starts at the second point, since MoveToEx has placed the pen on the first. */
        for (i = g_strokeStart[s] + 1; i < g_strokeStart[s + 1]; i++)
            LineTo(hdc, g_points[i].x, g_points[i].y);
    }
    EndPaint(hwnd, &ps);
}

static void Canvas_OnCaptureChanged(HWND hwnd)
{
    UNREFERENCED_PARAMETER(hwnd);
    g_drawing = FALSE; /* taken away: the stroke ends where it is */
}

static LRESULT CALLBACK CanvasProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_LBUTTONDOWN, Canvas_OnLButtonDown);
        HANDLE_MSG(hwnd, WM_MOUSEMOVE, Canvas_OnMouseMove);
        HANDLE_MSG(hwnd, WM_LBUTTONUP, Canvas_OnLButtonUp);
        HANDLE_MSG(hwnd, WM_RBUTTONDOWN, Canvas_OnRButtonDown);
        HANDLE_MSG(hwnd, WM_PAINT, Canvas_OnPaint);
    case WM_CAPTURECHANGED:
        Canvas_OnCaptureChanged(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

static void Main_OnSize(HWND hwnd, UINT state, int cx, int cy)
{
    HWND canvas = GetDlgItem(hwnd, CANVAS_ID);
    UNREFERENCED_PARAMETER(state);
    /* A sixth of the space stays free on each side: a client area of 240 by 300 puts the canvas at
       40, 50 with a size of 160 by 200. */
    MoveWindow(canvas, cx / 6, cy / 6, cx * 2 / 3, cy * 2 / 3, TRUE);
}

static BOOL Main_OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    /* The child has no size until Main_OnSize runs. If it cannot be made, FALSE stops the main
       window's creation too. */
    return CreateWindowEx(0, _T("SketchCanvas"), NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0, hwnd,
                          (HMENU)(INT_PTR)CANVAS_ID, lpCreateStruct->hInstance, NULL) != NULL;
}

static void Main_OnDestroy(HWND hwnd)
{
    UNREFERENCED_PARAMETER(hwnd);
    PostQuitMessage(0);
}

static LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, Main_OnCreate);
        HANDLE_MSG(hwnd, WM_SIZE, Main_OnSize);
        HANDLE_MSG(hwnd, WM_DESTROY, Main_OnDestroy);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

static BOOL Register(HINSTANCE hInstance, LPCTSTR name, WNDPROC proc, int background)
{
    WNDCLASS wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = proc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_CROSS);
    /* Class brushes given as system colours are the colour's index plus 1, so that index 0 is not
       taken for no brush. */
    wc.hbrBackground = (HBRUSH)(INT_PTR)(background + 1);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    /* Both classes must exist before the main window is created, because its WM_CREATE handler
       already makes the canvas. */
    if (!Register(hInstance, _T("SketchMain"), MainProc, COLOR_BTNFACE) ||
        !Register(hInstance, _T("SketchCanvas"), CanvasProc, COLOR_WINDOW))
        return 1;
    hwnd = CreateWindow(_T("SketchMain"), _T("Sketch"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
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
