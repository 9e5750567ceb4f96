/* An owner-drawn list: a LISTBOX with LBS_OWNERDRAWFIXED whose parent measures its rows
   (WM_MEASUREITEM) and draws each (WM_DRAWITEM): a swatch of the colour kept in the item's
   data, its name, and the selection and focus as the system colours show them. A tap or the
   arrow keys choose a colour, a double tap opens it. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

/* Fills a list box with named colours and paints its rows from a constant table. OnCreate stores
   each entry's table index as the item's data, and that index is what OnDrawItem and OnCommand use
   to get back to the entry. The list asks its parent for a row height, then for each row that
   needs painting, and tells it of selections and double clicks, which Say reports. */
#define ID_LIST 10
#define ROW_HEIGHT 26  /* pixels */

typedef struct {
    LPCTSTR name;
    COLORREF colour;
} NAMED_COLOUR;

/* An entry's position here is the value stored with its list item and the row number in the
   reports. */
static const NAMED_COLOUR COLOURS[] = {
    {_T("Black"), RGB(0, 0, 0)},         {_T("Maroon"), RGB(128, 0, 0)},  {_T("Green"), RGB(0, 128, 0)},
    {_T("Olive"), RGB(128, 128, 0)},     {_T("Navy"), RGB(0, 0, 128)},    {_T("Purple"), RGB(128, 0, 128)},
    {_T("Teal"), RGB(0, 128, 128)},      {_T("Silver"), RGB(192, 192, 192)}, {_T("Grey"), RGB(128, 128, 128)},
    {_T("Red"), RGB(255, 0, 0)},         {_T("Lime"), RGB(0, 255, 0)},    {_T("Yellow"), RGB(255, 255, 0)},
    {_T("Blue"), RGB(0, 0, 255)},        {_T("Fuchsia"), RGB(255, 0, 255)}, {_T("Aqua"), RGB(0, 255, 255)},
    {_T("White"), RGB(255, 255, 255)},
};

/* The index must be a valid position in COLOURS, as it is not checked. Index 4 with "chosen"
   gives: Navy chosen (#000080, row 4). */
static void Say(LPCTSTR what, int index)
{
    TCHAR text[96];
    COLORREF c = COLOURS[index].colour;
    _stprintf(text, _T("ownerlist: %s %s (#%02X%02X%02X, row %d)\n"), COLOURS[index].name, what, GetRValue(c),
              GetGValue(c), GetBValue(c), index);
    OutputDebugString(text);
}

static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    /* LBS_NOTIFY makes the list report selections and double clicks. LBS_HASSTRINGS makes it keep
       the names, which OnDrawItem reads back. LBS_NOINTEGRALHEIGHT keeps the exact height OnSize
       gives, even if the last row is cut. */
    HWND list = CreateWindow(_T("LISTBOX"), NULL,
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                 LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                             0, 0, 0, 0, hwnd, (HMENU)(INT_PTR)ID_LIST, lpCreateStruct->hInstance, NULL);
    int i;
    if (!list)
        return FALSE;
    for (i = 0; i < (int)ARRAYSIZE(COLOURS); i++) {
        int at = ListBox_AddString(list, COLOURS[i].name);
        /* Attached at the position the list returned, so item and table entry stay paired even if
           the list placed the item elsewhere. */
        ListBox_SetItemData(list, at, i);
    }
    SetFocus(list);
    return TRUE;
}

static void OnSize(HWND hwnd, UINT state, int cx, int cy)
{
    UNREFERENCED_PARAMETER(state);
    /* Leaves a margin of 8 pixels on each side, hence 16 off each dimension: a client area 240
       wide gives a list 224 wide. */
    MoveWindow(GetDlgItem(hwnd, ID_LIST), 8, 8, cx - 16, cy - 16, TRUE);
}

static void OnMeasureItem(HWND hwnd, MEASUREITEMSTRUCT* lpMeasureItem)
{
    UNREFERENCED_PARAMETER(hwnd);
    /* With fixed-height rows this is asked once, while the list is being created, and holds for
       all its rows. */
    lpMeasureItem->itemHeight = ROW_HEIGHT;
}

static void OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT* lpDrawItem)
{
    const DRAWITEMSTRUCT* d = lpDrawItem;
    BOOL selected = (d->itemState & ODS_SELECTED) != 0;
    RECT swatch = d->rcItem;
    RECT label = d->rcItem;
    HBRUSH brush;
    TCHAR name[32];
    UNREFERENCED_PARAMETER(hwnd);
    if (d->itemID == (UINT)-1) /* an empty list draws its focus only */
        return;
    /* The whole row is filled first, so a row that loses the selection also loses its highlight. */
    FillRect(d->hDC, &d->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    InflateRect(&swatch, -4, -4);
    /* In a row 26 pixels high that starts at 0, the swatch runs from 4 to 56 across and is 18
       high; the label then starts at 64. */
    swatch.right = swatch.left + 2 * ROW_HEIGHT;
    /* The item's data is an index into COLOURS, not the colour value itself. */
    brush = CreateSolidBrush(COLOURS[d->itemData].colour);
    FillRect(d->hDC, &swatch, brush);
    DeleteBrush(brush);
    label.left = swatch.right + 8;
    /* The list copies the text without knowing the buffer's size, so names in COLOURS must stay
       under 32 characters; the longest now has 7. */
    ListBox_GetText(d->hwndItem, d->itemID, name);
    /* Lets the row's fill show behind the letters. */
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawText(d->hDC, name, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

static void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    int at;
    UNREFERENCED_PARAMETER(hwnd);
    if (id != ID_LIST)
        return;
    at = ListBox_GetCurSel(hwndCtl);
    /* No row is selected, so there is no item data to read. */
    if (at == LB_ERR)
        return;
    if (codeNotify == LBN_SELCHANGE)
        Say(_T("chosen"), (int)ListBox_GetItemData(hwndCtl, at));
    else if (codeNotify == LBN_DBLCLK)
        Say(_T("opened"), (int)ListBox_GetItemData(hwndCtl, at));
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_SIZE, OnSize);
        HANDLE_MSG(hwnd, WM_MEASUREITEM, OnMeasureItem);
        HANDLE_MSG(hwnd, WM_DRAWITEM, OnDrawItem);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
    case WM_SETFOCUS:
        /* The list needs the focus for the arrow keys to work, so the frame hands it on whenever
           it gets it. */
        SetFocus(GetDlgItem(hwnd, ID_LIST));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PSTR szCmdLine, int iCmdShow)
{
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(szCmdLine);
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    /* This colour shows in the margin round the list. */
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = _T("OwnerList");
    if (!RegisterClass(&wc))
        return 1;
    hwnd = CreateWindow(_T("OwnerList"), _T("Colours"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, iCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
