/* A checker board of child windows: five by five cells of a class of their own, each keeping
   its mark in its window extra bytes. A tap or the space bar marks or clears a cell, which
   tells its parent with WM_COMMAND; the arrow keys move the keyboard focus from cell to cell,
   and the focused cell shows a frame. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

/* Two window classes share the work: the board creates, sizes and counts the cells, while each
   cell handles its own input and painting. There is no table of cells; they are found by control
   id through GetDlgItem. Cell_Toggle flips the mark before it sends WM_COMMAND, so Board_OnCommand
   already counts the new state. Both classes must be registered before the board window is
   created, because its WM_CREATE makes the cells. */
#define DIVISIONS 5
#define CELL_MARK 0  /* window extra bytes: the mark, 0 or 1 */
#define CELL_TOGGLED 1

/* Ids run row by row from 1: (0,0) gives 1, (2,1) gives 1 * 5 + 2 + 1 = 8, (4,4) gives 25.
   Cell_OnKey and Board_OnCommand undo this with (id - 1) % 5 and (id - 1) / 5, so all three must
   change together. */
static int CellId(int x, int y) { return y * DIVISIONS + x + 1; }

static void Cell_Toggle(HWND hwnd)
{
    /* The ! keeps the mark at exactly 0 or 1, which lets the board add the marks up as a count. */
    SetWindowLongPtr(hwnd, CELL_MARK, !GetWindowLongPtr(hwnd, CELL_MARK));
    InvalidateRect(hwnd, NULL, FALSE);
    FORWARD_WM_COMMAND(GetParent(hwnd), GetDlgCtrlID(hwnd), hwnd, CELL_TOGGLED, SendMessage);
}

static void Cell_OnLButtonDown(HWND hwnd, BOOL fDoubleClick, int x, int y, UINT keyFlags)
{
    UNREFERENCED_PARAMETER(fDoubleClick);
    UNREFERENCED_PARAMETER(x);
    UNREFERENCED_PARAMETER(y);
    UNREFERENCED_PARAMETER(keyFlags);
    /* A click does not focus a child window by itself; without this the arrow keys and space would
       go on acting on another cell. */
    SetFocus(hwnd);
    Cell_Toggle(hwnd);
}

static void Cell_OnKey(HWND hwnd, UINT vk, BOOL fDown, int cRepeat, UINT flags)
{
    int id = GetDlgCtrlID(hwnd) - 1;
    int x = id % DIVISIONS, y = id / DIVISIONS;
    UNREFERENCED_PARAMETER(fDown);
    UNREFERENCED_PARAMETER(cRepeat);
    UNREFERENCED_PARAMETER(flags);
    switch (vk) {
    case VK_SPACE: Cell_Toggle(hwnd); return;
    /* Movement wraps round at the edges. Adding DIVISIONS - 1 instead of subtracting 1 keeps the
       remainder from going negative: column 0 gives 4 % 5 = 4, column 3 gives 7 % 5 = 2. */
    case VK_LEFT: x = (x + DIVISIONS - 1) % DIVISIONS; break;
    case VK_RIGHT: x = (x + 1) % DIVISIONS; break;
    case VK_UP: y = (y + DIVISIONS - 1) % DIVISIONS; break;
    case VK_DOWN: y = (y + 1) % DIVISIONS; break;
    default: return;
    }
    /* The focus change sends WM_KILLFOCUS to this cell and WM_SETFOCUS to the next, and both are
       repainted through Cell_OnFocus. */
    SetFocus(GetDlgItem(GetParent(hwnd), CellId(x, y)));
}

static void Cell_OnFocus(HWND hwnd, HWND hwndOther)
{
    UNREFERENCED_PARAMETER(hwndOther);
    InvalidateRect(hwnd, NULL, TRUE);
}

static void Cell_OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    /* Drawn with the DC's default white brush, this covers the whole cell, so an old cross or
       frame disappears even when the background was not erased. */
    Rectangle(hdc, 0, 0, rc.right, rc.bottom);
    if (GetWindowLongPtr(hwnd, CELL_MARK)) {
        MoveToEx(hdc, 0, 0, NULL);
        LineTo(hdc, rc.right, rc.bottom);
        MoveToEx(hdc, 0, rc.bottom, NULL);
        LineTo(hdc, rc.right, 0);
    }
    if (GetFocus() == hwnd) {
        HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
        HPEN old = SelectPen(hdc, pen);
        /* The hollow brush keeps the frame from painting over the cross. */
        SelectBrush(hdc, GetStockBrush(NULL_BRUSH));
        /* The inset is a tenth of the cell: at a width of 48 the frame runs from 4 to 44. */
        Rectangle(hdc, rc.right / 10, rc.bottom / 10, rc.right - rc.right / 10, rc.bottom - rc.bottom / 10);
        DeletePen(SelectPen(hdc, old));
    }
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK CellProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowLongPtr(hwnd, CELL_MARK, 0);
        return 0;
        HANDLE_MSG(hwnd, WM_LBUTTONDOWN, Cell_OnLButtonDown);
        HANDLE_MSG(hwnd, WM_KEYDOWN, Cell_OnKey);
        HANDLE_MSG(hwnd, WM_SETFOCUS, Cell_OnFocus);
        HANDLE_MSG(hwnd, WM_KILLFOCUS, Cell_OnFocus);
        HANDLE_MSG(hwnd, WM_PAINT, Cell_OnPaint);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

static BOOL Board_OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    int x, y;
    /* Cells start with no size; the WM_SIZE that follows creation lays them out in Board_OnSize. */
    for (y = 0; y < DIVISIONS; y++)
        for (x = 0; x < DIVISIONS; x++)
            if (!CreateWindow(_T("CheckerCell"), NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                              (HMENU)(INT_PTR)CellId(x, y), lpCreateStruct->hInstance, NULL))
                return FALSE;
    return TRUE;
}

static void Board_OnSize(HWND hwnd, UINT state, int cx, int cy)
{
    int x, y;
    /* Whole-pixel division: a client width of 243 gives cells 48 wide, and the last 3 pixels stay
       board background. */
    int cxBlock = cx / DIVISIONS, cyBlock = cy / DIVISIONS;
    UNREFERENCED_PARAMETER(state);
    for (y = 0; y < DIVISIONS; y++)
        for (x = 0; x < DIVISIONS; x++)
            MoveWindow(GetDlgItem(hwnd, CellId(x, y)), x * cxBlock, y * cyBlock, cxBlock, cyBlock, TRUE);
}

static void Board_OnSetFocus(HWND hwnd, HWND hwndOld)
{
    UNREFERENCED_PARAMETER(hwndOld);
    /* The board handles no keys, so it hands any focus it receives to the top left cell. */
    SetFocus(GetDlgItem(hwnd, CellId(0, 0)));
}

static void Board_OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    int marked = 0, i;
    TCHAR text[96];
    if (codeNotify != CELL_TOGGLED)
        return;
    for (i = 1; i <= DIVISIONS * DIVISIONS; i++)
        marked += (int)GetWindowLongPtr(GetDlgItem(hwnd, i), CELL_MARK);
    _stprintf(text, _T("checker: cell (%d,%d) %s, %d of %d marked\n"), (id - 1) % DIVISIONS, (id - 1) / DIVISIONS,
              GetWindowLongPtr(hwndCtl, CELL_MARK) ? _T("marked") : _T("cleared"), marked, DIVISIONS * DIVISIONS);
    OutputDebugString(text);
}

static void Board_OnDestroy(HWND hwnd)
{
    UNREFERENCED_PARAMETER(hwnd);
    PostQuitMessage(0);
}

static LRESULT CALLBACK BoardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, Board_OnCreate);
        HANDLE_MSG(hwnd, WM_SIZE, Board_OnSize);
        HANDLE_MSG(hwnd, WM_SETFOCUS, Board_OnSetFocus);
        HANDLE_MSG(hwnd, WM_COMMAND, Board_OnCommand);
        HANDLE_MSG(hwnd, WM_DESTROY, Board_OnDestroy);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI wWinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ PWSTR pCmdLine, _In_ int nCmdShow)
{
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(pCmdLine);

    ZeroMemory(&wc, sizeof(wc));
    /* Cells inherit this style too, since wc is reused: their cross and frame depend on the size,
       so a resize must repaint the whole cell. */
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BoardProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = _T("CheckerBoard");
    if (!RegisterClass(&wc))
        return 1;
    wc.lpfnWndProc = CellProc;
    /* Room for the mark, one LONG_PTR at offset CELL_MARK. Set after the board's class is
       registered, so only cells carry it; the fields not changed here stay as they were for the
       board. */
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = _T("CheckerCell");
    if (!RegisterClass(&wc))
        return 1;

    hwnd = CreateWindow(_T("CheckerBoard"), _T("Checker"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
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
