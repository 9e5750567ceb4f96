// The contacts example: a window with one swipe list of 10,000 people. The list tells the
// window of taps (a detail box opens) and of its top row (the title names the section); a hold
// offers "Delete". Up, Down, Home and End are the list's own keys.
#include "contacts.h"

#include <string>

namespace {

const WCHAR* const WINDOW_CLASS = TEXT("ContactsWindow");
const WCHAR* const TITLE = TEXT("Contacts");
constexpr int LIST_ID = 1;
constexpr UINT ID_DELETE = 100;
constexpr UINT ID_KEEP = 101;
constexpr LONG FONT_HEIGHT = 13;  // character height in pixels at 96 dots per inch
constexpr int BASE_DPI = 96;

// The list's colour table, which the program's draw operation reads too.
struct ListColour {
    int index;
    COLORREF colour;
};
constexpr ListColour LIST_COLOURS[] = {
    {SLC_EMPTYBK, RGB(245, 245, 245)},  {SLC_ITEMBK, RGB(255, 255, 255)},
    {SLC_TEXT, RGB(20, 20, 20)},        {SLC_LINE, RGB(224, 224, 224)},
    {SLC_PRESSEDBK, RGB(200, 220, 250)}, {SLC_PRESSEDTEXT, RGB(0, 0, 0)},
    {SLC_PRESSEDLINE, RGB(200, 220, 250)},
};

HINSTANCE appInstance = nullptr;
HWND list = nullptr;
HFONT font = nullptr;
WNDPROC listClassProc = nullptr;

HFONT createFont(HWND window) {
    HDC dc = GetDC(window);
    const LONG dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    LOGFONTW lf{};
    lf.lfHeight = -FONT_HEIGHT * dpi / BASE_DPI;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;  // a face with Japanese as well as Latin letters
    lf.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
    wsprintfW(lf.lfFaceName, TEXT("MS UI Gothic"));
    return CreateFontIndirectW(&lf);
}

void showTitle(LONG top) {
    const Text title = Text(TITLE) + TEXT(" · ") + sectionOf(top);
    SetWindowTextW(GetParent(list), title.c_str());
}

// ---- the list's behaviours (a subclass: the hold is the shell's, not the list's) -------------

void offerDelete(HWND window, LONG index, POINT at) {
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || rows[index].header) return;
    HMENU menu = CreatePopupMenu();
    const Text label = TEXT("Delete ") + rows[index].name;
    AppendMenuW(menu, MF_STRING, ID_DELETE, label.c_str());
    AppendMenuW(menu, MF_STRING, ID_KEEP, TEXT("Keep"));
    ClientToScreen(window, &at);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_RETURNCMD, at.x, at.y, GetParent(window), nullptr));
    DestroyMenu(menu);
    if (chosen == ID_DELETE) {
        deleteRow(window, index);
        showTitle(static_cast<LONG>(SendMessageW(window, SLM_GETTOPINDEX, 0, 0)));
    }
}

LRESULT onListPress(HWND window, WPARAM wParam, LPARAM lParam) {
    CallWindowProcW(listClassProc, window, WM_LBUTTONDOWN, wParam, lParam);
    // A press that meets a glide only stops it: no highlight, no hold.
    if (SendMessageW(window, SLM_ISDRAGGING, 0, 0)) return 0;
    pressedRow = static_cast<LONG>(SendMessageW(window, SLM_GETCURSEL, 0, 0));
    InvalidateRect(window, nullptr, FALSE);
    SHRGINFO gesture{sizeof(SHRGINFO), window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                     SHRG_RETURNCMD};
    if (SHRecognizeGesture(&gesture) == GN_CONTEXTMENU) {
        // Cancelled, the press gives no SLN_ITEMTAP when it is released.
        SendMessageW(window, SLM_CANCELPRESS, 0, 0);
        const LONG index = pressedRow;
        pressedRow = -1;
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        offerDelete(window, index, gesture.ptDown);
    }
    return 0;
}

LRESULT CALLBACK listProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        return onListPress(window, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        const LRESULT result = CallWindowProcW(listClassProc, window, message, wParam, lParam);
        // A drag or the release ends the highlight.
        if (pressedRow != -1 && (message == WM_LBUTTONUP || SendMessageW(window, SLM_ISDRAGGING, 0, 0))) {
            pressedRow = -1;
            InvalidateRect(window, nullptr, FALSE);
        }
        return result;
    }
    default:
        return CallWindowProcW(listClassProc, window, message, wParam, lParam);
    }
}

// ---- the main window -------------------------------------------------------------------------

LRESULT onItemTap(HWND window, LONG index) {
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || rows[index].header) return 0;
    const Row& row = rows[index];
    Text text = row.name + TEXT("\n");
    if (row.reading != row.name) text += row.reading + TEXT("\n");
    text += row.phone;
    MessageBoxW(window, text.c_str(), row.name.c_str(), MB_OK);
    return 0;
}

LRESULT onCreate(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    list = CreateWindowExW(0, SWIPELIST_CLASSNAME, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0,
                           client.right, client.bottom, window,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LIST_ID)), appInstance, nullptr);
    font = createFont(window);
    if (list == nullptr || font == nullptr) return -1;

    // The font first: it sets the default height, which the rows then replace.
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    setRowMetrics(list, font);
    SendMessageW(list, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), metrics.person);
    for (const ListColour& c : LIST_COLOURS) {
        SendMessageW(list, SLM_SETCOLOR(c.index), 0, static_cast<LPARAM>(c.colour));
    }
    SendMessageW(list, SLM_SETOP, SLOT_DRAWITEM, reinterpret_cast<LPARAM>(drawRow));
    rows = makeRows();
    if (!fillList(list)) return -1;
    SendMessageW(list, SLM_SETOPTIONS, SLO_LOOP, SLO_NOTIFY | SLO_DESKTOPKEYS);

    listClassProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC));
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc));
    showTitle(0);
    SetFocus(list);
    return 0;
}

LRESULT onSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MoveWindow(list, 0, 0, client.right, client.bottom, TRUE);
    return 0;
}

LRESULT onDestroy() {
    // The list goes with its parent, before the font it draws with.
    list = nullptr;
    DeleteObject(font);
    PostQuitMessage(0);
    return 0;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate(window);
    case WM_SIZE:
        return list != nullptr ? onSize(window) : 0;
    case WM_DESTROY:
        return onDestroy();
    case WM_SETFOCUS:
        // The window keeps no keys of its own: when it gets the focus back (after the details
        // box, on a desktop), the list takes it, so that its keys go on working.
        if (list != nullptr) SetFocus(list);
        return 0;
    case SLN_ITEMTAP:
        return onItemTap(window, static_cast<LONG>(wParam));
    case SLN_TOPCHANGED:
        showTitle(static_cast<LONG>(wParam));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCmd) {
    appInstance = instance;
    if (!registerSwipeListClass(instance)) return 1;
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = WINDOW_CLASS;
    if (!RegisterClassW(&wc)) return 1;

    HWND window = CreateWindowExW(0, WINDOW_CLASS, TITLE, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, showCmd);
    UpdateWindow(window);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
