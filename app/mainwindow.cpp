// The main window: its soft-key menu bar, the status label above the list, the list with its
// 100 items, the layout at a resize, and the three commands.
#include "app/app.h"
#include "app/resource.h"
#include "control/swipelist.h"

namespace {

constexpr int ITEM_COUNT = 100;

// Window styles of the two children.
constexpr DWORD STATUS_STYLE = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER;
constexpr DWORD LIST_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | SLS_WORDBREAK;

// Layout at 96 dots per inch, in pixels.
constexpr LONG CHILD_LEFT = 10;
constexpr LONG CHILD_WIDTH = 220;
constexpr LONG STATUS_HEIGHT = 16;
// Top and height hold only until the first WM_SIZE, when onMainSize places the list by the margins
// below.
constexpr LONG LIST_CREATE_TOP = 50;
constexpr LONG LIST_CREATE_HEIGHT = 190;
constexpr LONG LIST_RIGHT_MARGIN = 20;   // subtracted from the client width at a resize
constexpr LONG LIST_TOP = 20;
constexpr LONG LIST_BOTTOM_MARGIN = 30;  // subtracted from the client height at a resize
constexpr LONG FONT_HEIGHT = 16;         // character height

// The list's colours, in the order they are sent (the item ground before the shadow).
struct ListColour {
    int index;
    // A COLORREF is 0x00BBGGRR: 0x402020 is red 0x20, green 0x20, blue 0x40.
    COLORREF colour;
};
// A missing entry would still compile: it becomes index 0 with colour 0 and is sent last,
// overriding the colour set for index 0.
constexpr ListColour LIST_COLOURS[SLC_COUNT] = {
    {SLC_EMPTYBK, 0xE0E0E0},       {SLC_TEXT, 0xF0F0F0},          {SLC_SPARE2, 0x202020},
    {SLC_ITEMBK, 0x402020},        {SLC_SHADOW, 0x404040},        {SLC_LINE, 0xF08080},
    {SLC_PRESSEDTEXT, 0xFF0000},   {SLC_SPARE7, 0x000000},        {SLC_PRESSEDSHADOW, 0x808080},
    {SLC_PRESSEDBK, 0xFFFFFF},     {SLC_PRESSEDLINE, 0xF08080},
};

HMENU loopMenu() {
    return reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, IDM_MENU));
}

// Needs appInstance, which initInstance sets before it creates the window. A failure leaves
// menuBar null, and initInstance then skips shortening the window.
void createMenuBar(HWND window) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = window;
    info.dwFlags = 0;
    info.nToolBarId = IDR_MENUBAR;
    info.hInstRes = appInstance;
    info.nBmpId = 0;
    info.cBmpImages = 0;
    info.clrBk = 0;
    menuBar = SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
}

void addItems(HWND list) {
    WCHAR text[TEXT_BUFFER_CHARS];
    for (int i = 0; i < ITEM_COUNT; ++i) {
        wsprintfW(text, TEXT("TTTT%02d VVVV%02d\nSSSSSSSSSSSSSSSS%02d"), i, i, i);
        ListItem item{0, 0, text};
        SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
}

HFONT createAppFont() {
    LOGFONTW lf{};
    lf.lfHeight = -scaleY(FONT_HEIGHT);
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
    wsprintfW(lf.lfFaceName, TEXT("MS UI Gothic"));
    return CreateFontIndirectW(&lf);
}

void showTopIndex() {
    WCHAR text[TEXT_BUFFER_CHARS];
    wsprintfW(text, TEXT("%d"),
              static_cast<int>(SendMessageW(listWindow, SLM_GETTOPINDEX, 0, 0)));
    SetWindowTextW(statusLabel, text);
}

// The list itself holds the mode and is asked for it at each toggle; the menu's check mark only
// mirrors it. In SLM_SETOPTIONS the first argument picks the option and the second gives its new
// value.
void toggleLoop() {
    HMENU menu = loopMenu();
    if (SendMessageW(listWindow, SLM_GETOPTIONS, SLO_LOOP, 0)) {
        SendMessageW(listWindow, SLM_SETOPTIONS, SLO_LOOP, 0);
        CheckMenuItem(menu, IDM_LOOP, MF_BYCOMMAND | MF_UNCHECKED);
    } else {
        SendMessageW(listWindow, SLM_SETOPTIONS, SLO_LOOP, SLO_LOOP);
        CheckMenuItem(menu, IDM_LOOP, MF_BYCOMMAND | MF_CHECKED);
    }
    SendMessageW(listWindow, SLM_SETTOPINDEX, 0, 0);
    InvalidateRect(listWindow, nullptr, FALSE);
}

void showAbout(HWND window) {
    HRSRC resource = FindResourceW(appInstance, MAKEINTRESOURCEW(IDD_ABOUTBOX), RT_DIALOG);
    HGLOBAL dialog = LoadResource(appInstance, resource);
    if (!dialog) {
        return;
    }
    // Modal: returns once aboutDialogProc ends the box. The result is dropped, so closing by IDOK
    // or by WM_CLOSE has the same effect here.
    DialogBoxIndirectParamW(appInstance, static_cast<LPCDLGTEMPLATEW>(dialog), window,
                            aboutDialogProc, 0);
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onMainCreate(window, &activateInfo);
    case WM_DESTROY:
        DestroyWindow(menuBar);
        DeleteObject(appFont);
        // Ends runMessageLoop: GetMessageW returns 0 on the quit message, and its wParam, 0,
        // becomes the exit code.
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        return onMainSize(window);
    case WM_ACTIVATE:
        SHHandleWMActivate(window, wParam, lParam, &activateInfo, 0);
        return 0;
    case WM_PAINT:
        return onMainPaint(window);
    case WM_SETTINGCHANGE:
        SHHandleWMSettingChange(window, wParam, lParam, &activateInfo);
        return 0;
    case WM_COMMAND:
        return onMainCommand(window, wParam, lParam);
    case SLN_SCROLLSTART:
        return onScrollStart();
    case SLN_SCROLLEND:
        return onScrollEnd();
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT onMainCreate(HWND window, SHACTIVATEINFO* activation) {
    createMenuBar(window);

    *activation = {};
    activation->cbSize = sizeof(*activation);

    statusLabel = CreateWindowExW(0, TEXT("STATIC"), TEXT("XXXX"), STATUS_STYLE,
                                  scaleX(CHILD_LEFT), 0, scaleX(CHILD_WIDTH),
                                  scaleY(STATUS_HEIGHT), window,
                                  reinterpret_cast<HMENU>(IDC_STATUS), appInstance, nullptr);
    HWND list = CreateWindowExW(0, SWIPELIST_CLASSNAME, nullptr, LIST_STYLE, scaleX(CHILD_LEFT),
                                scaleY(LIST_CREATE_TOP), scaleX(CHILD_WIDTH),
                                scaleY(LIST_CREATE_HEIGHT), window,
                                reinterpret_cast<HMENU>(IDC_LIST), appInstance, nullptr);
    addItems(list);

    // From here on every message to the list passes the program's own behaviours first.
    listClassProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC));
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listSubclassProc));

    appFont = createAppFont();
    if (!appFont) {
        return -1;
    }
    // The font sets the default row height to one line; an item has two.
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(appFont), 0);
    LRESULT lineHeight = SendMessageW(list, SLM_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    SendMessageW(list, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 2 * lineHeight);

    for (const ListColour& c : LIST_COLOURS) {
        SendMessageW(list, SLM_SETCOLOR(c.index), 0, static_cast<LPARAM>(c.colour));
    }
    if (DESKTOP_LIST_OPTIONS != 0) {
        SendMessageW(list, SLM_SETOPTIONS, 0, DESKTOP_LIST_OPTIONS);
    }

    listWindow = list;
    SendMessageW(statusLabel, WM_SETFONT, reinterpret_cast<WPARAM>(appFont), 0);
    showTopIndex();
    CheckMenuItem(loopMenu(), IDM_LOOP, MF_BYCOMMAND | MF_UNCHECKED);

    SetFocus(list);
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
    return 0;
}

// Only the list follows the client area; the label keeps its creation size. At 96 dots per inch a
// client area of 240 x 268 gives a list of 220 x 238 at (10, 20), leaving 10 pixels free on the
// right and below.
LRESULT onMainSize(HWND window) {
    RECT rc;
    GetClientRect(window, &rc);
    // Found by its control id, so this does not depend on listWindow, which onMainCreate sets
    // late.
    HWND list = GetDlgItem(window, IDC_LIST);
    SetWindowPos(list, nullptr, scaleX(CHILD_LEFT), scaleY(LIST_TOP),
                 (rc.right - scaleX(LIST_RIGHT_MARGIN)) - rc.left,
                 (rc.bottom - scaleY(LIST_BOTTOM_MARGIN)) - rc.top, SWP_NOZORDER);
    return 0;
}

LRESULT onMainPaint(HWND window) {
    // The class's white brush is the background; the children paint themselves.
    PAINTSTRUCT ps;
    // The pair is needed even with nothing to draw: it validates the update region, without which
    // WM_PAINT would keep coming.
    BeginPaint(window, &ps);
    EndPaint(window, &ps);
    return 0;
}

LRESULT onMainCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDM_OK:
        // The default handling of WM_CLOSE destroys the window, and WM_DESTROY then cleans up and
        // posts the quit message.
        SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case IDM_LOOP:
        toggleLoop();
        return 0;
    case IDM_ABOUT:
        showAbout(window);
        return 0;
    default:
        // Also takes the label's click notifications, which SS_NOTIFY sends under IDC_STATUS.
        return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
    }
}
