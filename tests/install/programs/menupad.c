/* A window with a menu: a line of text whose case and weight its Edit menu changes. The menu
   is the class's, from the resource script; the program grays what would change nothing and
   checks Bold as the pop-up opens, and says which command it ran and whether the stylus or
   the keys chose it (WM_MENUSELECT's MF_MOUSESELECT). */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>
#include "menupad.h"

/* Keeps a line of text and a bold flag that menu commands change and painting reads. Before a
   pop-up shows, OnInitMenuPopup sets its items from that state; while the user moves through it,
   OnMenuSelect records the input used. OnCommand then changes the state, reports it through Say
   and invalidates the window, so that OnPaint draws the new text. The text must stay in a writable
   array, as the case commands convert it in place. */
static TCHAR szText[64] = _T("Hello, menus");
static BOOL fBold = FALSE;
static BOOL fByMouse = FALSE;

/* Looks for a letter of the opposite case and fails on the first one. "Hello, menus" is neither
   case, "HELLO, MENUS" is upper; commas and spaces are skipped, so a text without letters would
   count as both. */
static BOOL IsCase(BOOL upper)
{
    const TCHAR* p;
    for (p = szText; *p; ++p)
        if (IsCharAlpha(*p) && (upper ? IsCharLower(*p) : IsCharUpper(*p))) return FALSE;
    return TRUE;
}

static void Say(LPCTSTR command)
{
    TCHAR line[160];
    wsprintf(line, _T("menupad: %s (%s, by the %s)\n"), szText, command, fByMouse ? _T("stylus") : _T("keys"));
    OutputDebugString(line);
}

static void OnInitMenuPopup(HWND hwnd, HMENU hMenu, UINT item, BOOL fSystemMenu)
{
    UNREFERENCED_PARAMETER(hwnd);
    UNREFERENCED_PARAMETER(item);
    /* The window's system menu has none of these commands. */
    if (fSystemMenu) return;
    EnableMenuItem(hMenu, IDM_UPPER, MF_BYCOMMAND | (IsCase(TRUE) ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(hMenu, IDM_LOWER, MF_BYCOMMAND | (IsCase(FALSE) ? MF_GRAYED : MF_ENABLED));
    CheckMenuItem(hMenu, IDM_BOLD, MF_BYCOMMAND | (fBold ? MF_CHECKED : MF_UNCHECKED));
}

static void OnMenuSelect(HWND hwnd, HMENU hmenu, int item, HMENU hmenuPopup, UINT flags)
{
    UNREFERENCED_PARAMETER(hwnd);
    UNREFERENCED_PARAMETER(item);
    UNREFERENCED_PARAMETER(hmenuPopup);
    /* When a menu closes, a last WM_MENUSELECT comes with no menu and all flag bits set. Skipping
       it keeps the input of the real choice for the WM_COMMAND that follows. */
    if (hmenu && flags != 0xFFFFFFFF) fByMouse = (flags & MF_MOUSESELECT) != 0;
}

static void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    UNREFERENCED_PARAMETER(hwndCtl);
    /* A command from the keys' accelerators is the keys' too. */
    if (codeNotify == 1) fByMouse = FALSE;
    /* Cases that break have changed the text or its weight and go on to the repaint; those that
       return have not. */
    switch (id) {
    case IDM_UPPER: CharUpper(szText); Say(_T("Upper case")); break;
    case IDM_LOWER: CharLower(szText); Say(_T("Lower case")); break;
    /* Flipped first, so the report names the new state. */
    case IDM_BOLD: fBold = !fBold; Say(fBold ? _T("Bold on") : _T("Bold off")); break;
    case IDM_ABOUT: MessageBox(hwnd, _T("menupad, a window with a menu"), _T("About menupad"), MB_OK); return;
    case IDM_EXIT: DestroyWindow(hwnd); return;
    default: return;
    }
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc = BeginPaint(hwnd, &ps);
    LOGFONT lf;
    HFONT font, old;
    ZeroMemory(&lf, sizeof(lf));
    /* A negative height asks for characters 16 pixels high, not for a cell that includes internal
       leading. */
    lf.lfHeight = -16;
    lf.lfWeight = fBold ? FW_BOLD : FW_NORMAL;
    lstrcpy(lf.lfFaceName, _T("Tahoma"));
    font = CreateFontIndirect(&lf);
    old = SelectFont(hdc, font);
    GetClientRect(hwnd, &rc);
    /* DT_VCENTER takes effect only together with DT_SINGLELINE. */
    DrawText(hdc, szText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    /* The font must be out of the device context before it is deleted. */
    SelectFont(hdc, old);
    DeleteFont(font);
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
        HANDLE_MSG(hwnd, WM_INITMENUPOPUP, OnInitMenuPopup);
        HANDLE_MSG(hwnd, WM_MENUSELECT, OnMenuSelect);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WINAPI _tWinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPTSTR lpCmdLine, _In_ int nCmdShow)
{
    WNDCLASS wc;
    HWND hwnd;
    HACCEL accel;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    /* Windows of this class get this menu because CreateWindow is given a NULL one. */
    wc.lpszMenuName = MAKEINTRESOURCE(IDM_MAIN);
    wc.lpszClassName = _T("MenuPad");
    if (!RegisterClass(&wc)) return 1;
    hwnd = CreateWindow(_T("MenuPad"), _T("menupad"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    accel = LoadAccelerators(hInstance, MAKEINTRESOURCE(IDA_MAIN));
    while (GetMessage(&msg, NULL, 0, 0)) {
        /* A translated key has already been sent as WM_COMMAND; dispatching it as well would
           handle the key twice. */
        if (TranslateAccelerator(hwnd, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
