// A button gallery: push buttons, a check box the program checks itself, an automatic check
// box, a three-state box, three radio buttons in a group box that the program checks with
// CheckRadioButton, and an owner-drawn button the program paints in WM_DRAWITEM. Every click is reported with the state it left. Written in
// C++ with the desktop's entry point, WinMain with a byte command line.
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

namespace {

// Creates its controls from one table and turns their WM_COMMAND notifications into debug lines.
// OnCommand first updates the controls that do not change themselves, then reads the state back
// from the control and passes a line to Say. The owner-drawn button shares a press counter with
// its painting: a click raises it and invalidates the button, and OnDrawItem writes the new
// number. Ids run on from 101, and the three radio ids must stay adjacent because they are used as
// a range, 107 to 109.
enum ButtonId { ID_PUSH = 101, ID_DEFAULT, ID_MANUAL, ID_AUTO, ID_THREE, ID_GROUP, ID_SMALL, ID_MEDIUM, ID_LARGE, ID_OWNER };

struct ButtonLayout {
    int id;
    LPCTSTR text;
    DWORD style;
    int x, y, cx, cy;  // client pixels
};

// BS_CHECKBOX and BS_RADIOBUTTON do not change their own mark when clicked, so OnCommand must; the
// BS_AUTO styles do it themselves.
const ButtonLayout BUTTONS[] = {
    {ID_PUSH, _T("Push"), BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 100, 26},
    {ID_DEFAULT, _T("Default"), BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 10, 100, 26},
    {ID_MANUAL, _T("Manual check"), BS_CHECKBOX | WS_TABSTOP, 10, 46, 200, 20},
    {ID_AUTO, _T("Auto check"), BS_AUTOCHECKBOX | WS_TABSTOP, 10, 70, 200, 20},
    {ID_THREE, _T("Three states"), BS_AUTO3STATE | WS_TABSTOP, 10, 94, 200, 20},
    {ID_GROUP, _T("Size"), BS_GROUPBOX, 10, 120, 220, 84},
    {ID_SMALL, _T("Small"), BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 20, 138, 180, 20},
    {ID_MEDIUM, _T("Medium"), BS_RADIOBUTTON, 20, 158, 180, 20},
    {ID_LARGE, _T("Large"), BS_RADIOBUTTON, 20, 178, 180, 20},
    {ID_OWNER, _T("Owner"), BS_OWNERDRAW, 10, 214, 220, 40},
};

// Raised by each BN_CLICKED of the owner-drawn button and read by OnDrawItem for its label.
int g_ownerPresses = 0;

void Say(LPCTSTR text)
{
    TCHAR line[128];
    _stprintf_s(line, ARRAYSIZE(line), _T("buttons: %s\n"), text);
    OutputDebugString(line);
}

LPCTSTR CheckName(int state)
{
    switch (state) {
    case BST_CHECKED: return _T("checked");
    case BST_INDETERMINATE: return _T("indeterminate");
    default: return _T("unchecked");
    }
}

BOOL OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    for (const ButtonLayout& b : BUTTONS) {
        HWND button = CreateWindow(_T("BUTTON"), b.text, WS_CHILD | WS_VISIBLE | b.style, b.x, b.y, b.cx, b.cy, hwnd,
                                   (HMENU)(INT_PTR)b.id, lpCreateStruct->hInstance, nullptr);
        // HANDLE_MSG turns FALSE into -1 for WM_CREATE, so the main window is not created and
        // WinMain ends with 1.
        if (!button)
            return FALSE;
    }
    CheckRadioButton(hwnd, ID_SMALL, ID_LARGE, ID_MEDIUM);
    return TRUE;
}

void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    // The second press of a double click arrives as BN_DBLCLK; it is reported but does not raise
    // the press count.
    if (id == ID_OWNER && codeNotify == BN_DBLCLK) {
        Say(_T("Owner double-tapped"));
        return;
    }
    if (codeNotify != BN_CLICKED)
        return;
    TCHAR text[96];
    TCHAR name[32];
    Button_GetText(hwndCtl, name, ARRAYSIZE(name));
    switch (id) {
    case ID_MANUAL:  // the program checks it
        // Toggled before falling through, so the shared report below reads the new state. The
        // automatic boxes have already changed when BN_CLICKED arrives.
        Button_SetCheck(hwndCtl, Button_GetCheck(hwndCtl) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        // fall through
    case ID_AUTO:
    case ID_THREE:
        _stprintf_s(text, ARRAYSIZE(text), _T("%s now %s"), name, CheckName(Button_GetCheck(hwndCtl)));
        break;
    case ID_SMALL:
    case ID_MEDIUM:
    case ID_LARGE: {
        // Checks the clicked button and unchecks the others from ID_SMALL to ID_LARGE.
        CheckRadioButton(hwnd, ID_SMALL, ID_LARGE, id);
        int chosen = 0;
        // The loop keeps the highest checked id: after a click on Small (107), a mark still on
        // Large (109) would make chosen 109 and the report "not alone".
        for (int r = ID_SMALL; r <= ID_LARGE; r++)
            if (Button_GetCheck(GetDlgItem(hwnd, r)) == BST_CHECKED)
                chosen = r;
        _stprintf_s(text, ARRAYSIZE(text), _T("size %s (%s)"), name, chosen == id ? _T("alone") : _T("not alone"));
        break;
    }
    case ID_OWNER:
        _stprintf_s(text, ARRAYSIZE(text), _T("%s pressed %d times"), name, ++g_ownerPresses);
        // Brings a WM_DRAWITEM that shows the new count; no erase is needed because OnDrawItem
        // fills the whole rectangle.
        InvalidateRect(hwndCtl, nullptr, FALSE);
        break;
    default:
        _stprintf_s(text, ARRAYSIZE(text), _T("%s clicked"), name);
        break;
    }
    Say(text);
}

void OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT* item)
{
    UNREFERENCED_PARAMETER(hwnd);
    if (item->CtlType != ODT_BUTTON)
        return;
    BOOL pressed = (item->itemState & ODS_SELECTED) != 0;
    HBRUSH face = CreateSolidBrush(pressed ? RGB(0, 90, 160) : RGB(40, 140, 220));
    HBRUSH oldBrush = SelectBrush(item->hDC, face);
    // Paints the corners that the rounded shape leaves open in the window's own background colour.
    // FillRect uses the brush it is given, not the selected one, and a system colour brush must
    // not be deleted.
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    RoundRect(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom, 16, 16);
    // Selecting the old brush back returns the face brush, which is then free to be deleted.
    DeleteBrush(SelectBrush(item->hDC, oldBrush));
    TCHAR label[48];
    _stprintf_s(label, ARRAYSIZE(label), _T("Owner-drawn (%d)"), g_ownerPresses);
    // DrawText takes a writable rectangle, while the item is const.
    RECT rc = item->rcItem;
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, RGB(255, 255, 255));
    DrawText(item->hDC, label, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_DRAWITEM, OnDrawItem);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// A C++ definition of the desktop's form: an overload of the WinMain the interface declares.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    UNREFERENCED_PARAMETER(hPrevInstance);
    // The program must be started with an empty command line; otherwise it ends with 2, distinct
    // from the 1 for a window that could not be made.
    if (lpCmdLine == nullptr || *lpCmdLine != '\0')
        return 2;
    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = _T("ButtonGallery");
    if (!RegisterClass(&wc))
        return 1;
    HWND hwnd = CreateWindow(_T("ButtonGallery"), _T("Buttons"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
