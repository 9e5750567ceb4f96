/* A text viewer with scroll bars: sixty lines of text in a window with WS_VSCROLL and
   WS_HSCROLL, scrolled by the bars, the arrow and page keys and the wheel, the lines moved with
   ScrollWindowEx and only the uncovered ones painted. It says which line is at the top after
   each scroll. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

/* The window procedure hands each message to a handler through the windowsx.h crackers. OnCreate
   measures the font and builds the lines, and OnSize then gives both scroll bars their ranges;
   that order matters, because OnSize divides by the row height OnCreate stores. Keys and wheel
   turns are sent back to the window as scroll messages, so they end in Scroll just as the bars do.
   The scroll position lives only in the bars: Scroll writes it there, and OnPaint and Report read
   it back. */
#define LINE_COUNT 60
#define WHEEL_LINES 3

static TCHAR g_lines[LINE_COUNT][64];
static int g_cxChar, g_cyChar;       /* pixels */
static int g_cxClient, g_cyClient;   /* pixels */
static int g_textWidth;              /* pixels, the widest line */
static int g_wheelDelta;             /* WHEEL_DELTA units not yet scrolled */

/* Needs g_cxChar already set, and a device context with the font OnPaint will draw with, or the
   measured widths won't match the drawn text. */
static void MakeText(HDC hdc)
{
    int i;
    for (i = 0; i < LINE_COUNT; i++) {
        SIZE extent;
        _stprintf(g_lines[i], _T("%2d  %s line, %d of %d"), i + 1,
                  (i % 3 == 0) ? _T("A fairly long and winding") : _T("A short"), i + 1, LINE_COUNT);
        GetTextExtentPoint32(hdc, g_lines[i], (int)_tcslen(g_lines[i]), &extent);
        /* OnPaint starts the text one average character in from the left; the second one leaves
           the same margin on the right. */
        g_textWidth = max(g_textWidth, (int)extent.cx + 2 * g_cxChar);
    }
}

static void Report(HWND hwnd)
{
    TCHAR text[64];
    int top = GetScrollPos(hwnd, SB_VERT);
    int left = GetScrollPos(hwnd, SB_HORZ);
    /* _sntprintf writes no terminator when the text fills the buffer; the 45 fixed characters and
       the two numbers stay below 64. */
    _sntprintf(text, ARRAYSIZE(text), _T("textview: line %d at the top, %d px to the right\n"), top + 1, left);
    OutputDebugString(text);
}

/* The WM_CREATE cracker turns TRUE into 0; FALSE would become -1 and make CreateWindow fail. */
static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    HDC hdc = GetDC(hwnd);
    TEXTMETRIC tm;
    UNREFERENCED_PARAMETER(lpCreateStruct);
    GetTextMetrics(hdc, &tm);
    g_cxChar = tm.tmAveCharWidth;
    g_cyChar = tm.tmHeight + tm.tmExternalLeading;
    /* Comes after the metrics, since the width of each line includes g_cxChar. */
    MakeText(hdc);
    ReleaseDC(hwnd, hdc);
    return TRUE;
}

static void OnSize(HWND hwnd, UINT state, int cx, int cy)
{
    SCROLLINFO si;
    UNREFERENCED_PARAMETER(state);
    g_cxClient = cx;
    g_cyClient = cy;
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = LINE_COUNT - 1;
    /* Counts whole rows only: 330 pixels with rows of 16 give 20. Counting the cut-off row would
       keep the last line from scrolling fully into view. */
    si.nPage = (UINT)(g_cyClient / g_cyChar);
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    /* This bar counts pixels, not lines; fMask and nMin carry over from the call above. */
    si.nMax = g_textWidth - 1;
    si.nPage = (UINT)g_cxClient;
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
}

/* Moves one bar as code says and scrolls the window by what it moved. */
static void Scroll(HWND hwnd, int bar, UINT code, int step)
{
    SCROLLINFO si;
    int old;
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd, bar, &si);
    old = si.nPos;
    switch (code) {
    case SB_TOP: si.nPos = si.nMin; break;
    /* Overshoots on purpose: SetScrollInfo pulls it back to the last full page. */
    case SB_BOTTOM: si.nPos = si.nMax; break;
    case SB_LINEUP: si.nPos -= 1; break;
    case SB_LINEDOWN: si.nPos += 1; break;
    case SB_PAGEUP: si.nPos -= (int)si.nPage; break;
    case SB_PAGEDOWN: si.nPos += (int)si.nPage; break;
    /* nTrackPos is a full 32-bit position, while the one in the message has only 16 bits. */
    case SB_THUMBTRACK: si.nPos = si.nTrackPos; break;
    /* SB_THUMBPOSITION and SB_ENDSCROLL land here; tracking has already moved the position. */
    default: return;
    }
    si.fMask = SIF_POS;
    SetScrollInfo(hwnd, bar, &si, TRUE);
    GetScrollInfo(hwnd, bar, &si); /* the bar keeps the position within its range */
    if (si.nPos != old) {
        /* Going from 3 to 4 with a step of 16 gives -16, so the content moves up. */
        int by = (old - si.nPos) * step;
        ScrollWindowEx(hwnd, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, NULL, NULL, NULL, NULL,
                       SW_INVALIDATE | SW_ERASE);
        /* Paints the uncovered strip before the next scroll. The bar already holds the new
           position, which OnPaint reads. */
        UpdateWindow(hwnd);
        Report(hwnd);
    }
}

static void OnVScroll(HWND hwnd, HWND hwndCtl, UINT code, int pos)
{
    UNREFERENCED_PARAMETER(hwndCtl);
    UNREFERENCED_PARAMETER(pos);
    Scroll(hwnd, SB_VERT, code, g_cyChar);
}

static void OnHScroll(HWND hwnd, HWND hwndCtl, UINT code, int pos)
{
    UNREFERENCED_PARAMETER(hwndCtl);
    UNREFERENCED_PARAMETER(pos);
    Scroll(hwnd, SB_HORZ, code, 1);
}

static void OnKey(HWND hwnd, UINT vk, BOOL fDown, int cRepeat, UINT flags)
{
    UNREFERENCED_PARAMETER(cRepeat);
    UNREFERENCED_PARAMETER(flags);
    if (!fDown)
        return;
    switch (vk) {
    case VK_UP: FORWARD_WM_VSCROLL(hwnd, NULL, SB_LINEUP, 0, SendMessage); break;
    case VK_DOWN: FORWARD_WM_VSCROLL(hwnd, NULL, SB_LINEDOWN, 0, SendMessage); break;
    case VK_PRIOR: FORWARD_WM_VSCROLL(hwnd, NULL, SB_PAGEUP, 0, SendMessage); break;
    case VK_NEXT: FORWARD_WM_VSCROLL(hwnd, NULL, SB_PAGEDOWN, 0, SendMessage); break;
    case VK_HOME: FORWARD_WM_VSCROLL(hwnd, NULL, SB_TOP, 0, SendMessage); break;
    case VK_END: FORWARD_WM_VSCROLL(hwnd, NULL, SB_BOTTOM, 0, SendMessage); break;
    /* Sideways a line step is a single pixel, so the arrow keys move by pages. */
    case VK_LEFT: FORWARD_WM_HSCROLL(hwnd, NULL, SB_PAGEUP, 0, SendMessage); break;
    case VK_RIGHT: FORWARD_WM_HSCROLL(hwnd, NULL, SB_PAGEDOWN, 0, SendMessage); break;
    }
}

static void OnMouseWheel(HWND hwnd, int xPos, int yPos, int zDelta, UINT fwKeys)
{
    UNREFERENCED_PARAMETER(xPos);
    UNREFERENCED_PARAMETER(yPos);
    UNREFERENCED_PARAMETER(fwKeys);
    /* Fine-grained wheels send parts of a notch. Three messages of 50 add up to 150: one notch
       scrolls and 30 stays for the next message. */
    g_wheelDelta += zDelta;
    while (g_wheelDelta >= WHEEL_DELTA) {
        int i;
        for (i = 0; i < WHEEL_LINES; i++)
            FORWARD_WM_VSCROLL(hwnd, NULL, SB_LINEUP, 0, SendMessage);
        g_wheelDelta -= WHEEL_DELTA;
    }
    while (g_wheelDelta <= -WHEEL_DELTA) {
        int i;
        for (i = 0; i < WHEEL_LINES; i++)
            FORWARD_WM_VSCROLL(hwnd, NULL, SB_LINEDOWN, 0, SendMessage);
        g_wheelDelta += WHEEL_DELTA;
    }
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    int top = GetScrollPos(hwnd, SB_VERT);
    int left = GetScrollPos(hwnd, SB_HORZ);
    int first = max(0, top + ps.rcPaint.top / g_cyChar);
    /* rcPaint.bottom is exclusive, so a strip ending on a row boundary takes in one extra row,
       which clipping hides. The bound keeps i inside g_lines. */
    int last = min(LINE_COUNT - 1, top + ps.rcPaint.bottom / g_cyChar);
    int i;
    for (i = first; i <= last; i++) {
        int x = g_cxChar - left;
        int y = g_cyChar * (i - top);
        TextOut(hdc, x, y, g_lines[i], (int)_tcslen(g_lines[i]));
    }
    EndPaint(hwnd, &ps);
}

static void OnDestroy(HWND hwnd)
{
    UNREFERENCED_PARAMETER(hwnd);
    PostQuitMessage(0);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_SIZE, OnSize);
        HANDLE_MSG(hwnd, WM_VSCROLL, OnVScroll);
        HANDLE_MSG(hwnd, WM_HSCROLL, OnHScroll);
        HANDLE_MSG(hwnd, WM_KEYDOWN, OnKey);
        HANDLE_MSG(hwnd, WM_MOUSEWHEEL, OnMouseWheel);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI _tWinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPTSTR lpCmdLine,
                     _In_ int nCmdShow)
{
    static const TCHAR className[] = _T("TextView");
    WNDCLASSEX wc;
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);

    ZeroMemory(&wc, sizeof(wc));
    wc.cbSize = sizeof(wc);
    /* A resize can change the scroll position without going through Scroll, so the whole client
       area is repainted. */
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = className;
    if (!RegisterClassEx(&wc))
        return 1;

    hwnd = CreateWindow(className, _T("Text viewer"), WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    /* The comparison with 0 ends the loop on WM_QUIT and also on -1, the error result. */
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
