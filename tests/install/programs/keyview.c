/* A keyboard viewer: every key message the window gets (WM_KEYDOWN, WM_KEYUP, WM_CHAR,
   WM_SYSKEYDOWN, WM_SYSKEYUP) is a row of a scrolling table with its key, character, repeat
   count, scan code and flags, and the characters typed make a line under it, Backspace taking
   one back. Written with the message crackers of <windowsx.h>. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

/* Shows each keyboard message as a line of text and mirrors it to the debug output. WndProc
   unpacks a message into a handler, the handler puts its parts back into an lParam, and AddRow
   formats a row from that and asks for a repaint. OnPaint draws only from the stored rows, the
   typed text and the row height, which OnCreate must measure first. On destruction the totals are
   written out and the message loop is ended. */
#define ROWS 14

/* Oldest row first; only the first g_rowCount entries hold text to draw. */
static TCHAR g_rows[ROWS][80];
static int g_rowCount;
/* Kept null-terminated at each change, so it holds at most 63 characters. */
static TCHAR g_typed[64];
/* Counts WM_KEYDOWN messages, so a held key that auto-repeats counts once per message; system keys
   are left out. */
static int g_keysDown;
static int g_backspaces;
static int g_cyChar;

/* Reads lParam as a key message lays it out: repeat count in the low word, scan code in the low
   byte of the high word, bit 31 set for a release. A count of 1 with flags 0x1E prints as 1, 1E,
   down. */
static void AddRow(HWND hwnd, LPCTSTR message, UINT code, LPARAM lParam, BOOL isChar)
{
    TCHAR* row;
    if (g_rowCount == ROWS) {
        /* A full table drops its oldest row: rows 1 to 13 move to 0 to 12, the count falls to 13,
           and the new row takes index 13. The two ranges overlap, which MoveMemory allows. */
        MoveMemory(g_rows[0], g_rows[1], sizeof(g_rows[0]) * (ROWS - 1));
        g_rowCount--;
    }
    row = g_rows[g_rowCount++];
    /* Control characters such as Backspace (0x08) have no glyph to show, so they take the
       hexadecimal form used for key codes. */
    if (isChar && code >= 0x20)
        _stprintf(row, _T("%-13s '%c'  %3d  %02X  %s"), message, (TCHAR)code, LOWORD(lParam),
                  (UINT)LOBYTE(HIWORD(lParam)), (lParam & 0x80000000) ? _T("up") : _T("down"));
    else
        _stprintf(row, _T("%-13s 0x%02X  %3d  %02X  %s"), message, code, LOWORD(lParam),
                  (UINT)LOBYTE(HIWORD(lParam)), (lParam & 0x80000000) ? _T("up") : _T("down"));
    {
        TCHAR line[96];
        _sntprintf(line, ARRAYSIZE(line), _T("keyview: %s\n"), row);
        OutputDebugString(line);
    }
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnKey(HWND hwnd, UINT vk, BOOL fDown, int cRepeat, UINT flags)
{
    LPARAM lParam = MAKELPARAM(cRepeat, flags);
    if (fDown)
        g_keysDown++;
    AddRow(hwnd, fDown ? _T("WM_KEYDOWN") : _T("WM_KEYUP"), vk, fDown ? lParam : (lParam | 0x80000000), FALSE);
}

static void OnSysKey(HWND hwnd, UINT vk, BOOL fDown, int cRepeat, UINT flags)
{
    LPARAM lParam = MAKELPARAM(cRepeat, flags);
    AddRow(hwnd, fDown ? _T("WM_SYSKEYDOWN") : _T("WM_SYSKEYUP"), vk, lParam, FALSE);
    /* Alt and F10 keep their system meaning. */
    if (fDown)
        FORWARD_WM_KEYDOWN(hwnd, vk, cRepeat, flags, DefWindowProc);
}

static void OnChar(HWND hwnd, TCHAR ch, int cRepeat)
{
    size_t length = _tcslen(g_typed);
    /* The scan code and flags are passed as 0, so character rows show 00 and down. */
    AddRow(hwnd, _T("WM_CHAR"), (UINT)ch, MAKELPARAM(cRepeat, 0), TRUE);
    if (ch == _T('\b')) {
        /* With nothing typed, length - 1 would wrap round, as size_t is unsigned. */
        if (length > 0)
            g_typed[length - 1] = 0;
        g_backspaces++;
    } else if (ch >= 0x20 && length + 1 < ARRAYSIZE(g_typed)) {
        /* The character and its terminator both need room, so at 63 characters further ones are
           listed in the table but not added here. */
        g_typed[length] = ch;
        g_typed[length + 1] = 0;
    }
}

static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    HDC hdc = GetDC(hwnd);
    TEXTMETRIC tm;
    UNREFERENCED_PARAMETER(lpCreateStruct);
    /* Must be the font OnPaint selects, or the row spacing would not match the text. */
    SelectFont(hdc, GetStockFont(SYSTEM_FONT));
    GetTextMetrics(hdc, &tm);
    g_cyChar = tm.tmHeight;
    ReleaseDC(hwnd, hdc);
    return TRUE;
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    TCHAR line[96];
    int i;
    HFONT old = SelectFont(hdc, GetStockFont(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    for (i = 0; i < g_rowCount; i++)
        TextOut(hdc, 2, i * g_cyChar, g_rows[i], (int)_tcslen(g_rows[i]));
    _sntprintf(line, ARRAYSIZE(line), _T("Typed: %s"), g_typed);
    SetTextColor(hdc, RGB(0, 0, 160));
    TextOut(hdc, 2, (ROWS + 1) * g_cyChar, line, (int)_tcslen(line));
    SelectFont(hdc, old);
    EndPaint(hwnd, &ps);
}

static void OnDestroy(HWND hwnd)
{
    TCHAR summary[128];
    UNREFERENCED_PARAMETER(hwnd);
    _stprintf(summary, _T("keyview: typed \"%s\", %d keys down, %d backspaces\n"), g_typed, g_keysDown, g_backspaces);
    OutputDebugString(summary);
    PostQuitMessage(0);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_KEYDOWN, OnKey);
        HANDLE_MSG(hwnd, WM_KEYUP, OnKey);
        HANDLE_MSG(hwnd, WM_SYSKEYDOWN, OnSysKey);
        HANDLE_MSG(hwnd, WM_SYSKEYUP, OnSysKey);
        HANDLE_MSG(hwnd, WM_CHAR, OnChar);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

/* The desktop's entry point, with the byte command line. */
int WINAPI WinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPSTR lpCmdLine,
                   _In_ int nShowCmd)
{
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    if (lpCmdLine == NULL || lpCmdLine[0] != '\0')
        return 2; /* the device passes an empty command line */

    ZeroMemory(&wc, sizeof(wc));
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = TEXT("KeyView");
    if (!RegisterClass(&wc))
        return 1;
    hwnd = CreateWindow(TEXT("KeyView"), TEXT("Keyboard viewer"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nShowCmd);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, NULL, 0, 0)) {
        /* Turns key presses into the WM_CHAR messages that OnChar needs; without it nothing would
           be typed. */
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
