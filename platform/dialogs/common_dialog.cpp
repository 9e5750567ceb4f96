// The common dialogs' shared parts: CommDlgExtendedError, the frame that fills the work area
// above the menu bar, the controls' rows, the modal run with the owner disabled, the program's
// hook, and the colour grid (rows of swatches the stylus and the arrows choose from).
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/wm_internal.h"

#include <algorithm>

namespace cdlg {

namespace {

// A caller checks its record with usable, then calls show, which creates the window, lets the
// build callback add controls through control and okCancel, sends WM_INITDIALOG and hands over to
// run for the modal loop. Failures leave a code in lastError, kept per thread, for
// CommDlgExtendedError to read. The colour grid is a window class of its own, so registerColorGrid
// has to succeed before a grid can be created. Each grid window owns a Grid through GWLP_USERDATA,
// and painting, keys and stylus all work on that.
thread_local DWORD lastError = 0;

constexpr int SWATCH_GAP = 2;     // px at 96 dpi between swatches
constexpr int GRID_COLUMNS = 8;   // swatches a row; fewer colours than that make one row

struct Grid {
    std::vector<COLORREF> colors;
    int columns = GRID_COLUMNS;
    int chosen = -1;
};

Grid* gridOf(HWND hwnd) { return reinterpret_cast<Grid*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// Painting and hit testing share this, so they agree on where a swatch lies. Rows round up: 20
// colours in 8 columns make (20 + 7) / 8 = 3 rows, and in a 240 x 90 client colour 10 is column 2,
// row 1, at {60, 30, 90, 60}. Pixels left over by the divisions, at the right and bottom, belong
// to no cell.
RECT cellRect(HWND hwnd, const Grid& g, int i) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int rows = std::max<int>(1, (static_cast<int>(g.colors.size()) + g.columns - 1) / g.columns);
    int w = rc.right / g.columns, h = rc.bottom / rows;
    int col = i % g.columns, row = i / g.columns;
    return RECT{col * w, row * h, col * w + w, row * h + h};
}

// The index is stored before the parent is told, so a GRID_GETCHOICE sent from its WM_COMMAND
// handler already gives the new choice. Choosing the same swatch again sends nothing.
void choose(HWND hwnd, Grid& g, int i) {
    if (i < 0 || i >= static_cast<int>(g.colors.size()) || i == g.chosen) return;
    g.chosen = i;
    InvalidateRect(hwnd, nullptr, FALSE);
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), GRID_CHOSEN),
                 reinterpret_cast<LPARAM>(hwnd));
}

void paintGrid(HWND hwnd, const Grid& g) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    // Taken off each side of a cell, so neighbouring swatches stand two gaps apart.
    int gap = dlg::scale(SWATCH_GAP);
    for (size_t i = 0; i < g.colors.size(); ++i) {
        RECT cell = cellRect(hwnd, g, static_cast<int>(i));
        InflateRect(&cell, -gap, -gap);
        // The chosen swatch has a frame of the highlight round it, the others a thin dark one.
        FillRect(dc, &cell, GetSysColorBrush(static_cast<int>(i) == g.chosen ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
        // What stays uncovered of the fill above is the frame: 2 px for the chosen swatch, 1 px
        // for the others.
        InflateRect(&cell, static_cast<int>(i) == g.chosen ? -2 : -1, static_cast<int>(i) == g.chosen ? -2 : -1);
        HBRUSH fill = CreateSolidBrush(g.colors[i]);
        if (fill) {
            FillRect(dc, &cell, fill);
            DeleteObject(fill);
        }
    }
    if (GetFocus() == hwnd && g.chosen >= 0) {
        RECT focus = cellRect(hwnd, g, g.chosen);
        DrawFocusRect(dc, &focus);
    }
    EndPaint(hwnd, &ps);
}

// With nothing chosen the keys start from index 0, so Right goes to 1. Left and Right run on
// across row ends; Up and Down do nothing where no swatch lies: with 20 colours, Down from 13
// would be 21. In an empty grid choose turns down whatever index comes out.
void onGridKey(HWND hwnd, Grid& g, UINT key) {
    int n = static_cast<int>(g.colors.size()), at = std::max(g.chosen, 0);
    switch (key) {
    case VK_LEFT: choose(hwnd, g, std::max(at - 1, 0)); break;
    case VK_RIGHT: choose(hwnd, g, std::min(at + 1, n - 1)); break;
    case VK_UP: if (at >= g.columns) choose(hwnd, g, at - g.columns); break;
    case VK_DOWN: if (at + g.columns < n) choose(hwnd, g, at + g.columns); break;
    default: break;
    }
}

LRESULT CALLBACK gridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Grid* g = gridOf(hwnd);
    switch (msg) {
    case WM_CREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Grid));
        return 0;
    case WM_NCDESTROY:
        delete g;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return 0;
    default: break;
    }
    // Messages before WM_CREATE or after WM_NCDESTROY find no Grid.
    if (!g) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case GRID_SETCOLORS: {
        auto* colors = reinterpret_cast<const COLORREF*>(lParam);
        // The colours are copied, so the sender's array need only last for the call.
        // GRID_SETCHOICE checks against this count and so has to come after.
        g->colors.assign(colors, colors + wParam);
        // At least 1, since cellRect divides by it even for an empty list; 5 colours give 5
        // columns in one row.
        g->columns = std::clamp<int>(static_cast<int>(wParam), 1, GRID_COLUMNS);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case GRID_SETCHOICE:
        // Unlike choose, this does not notify the parent. An index past the end becomes -1.
        g->chosen = static_cast<int>(wParam) < static_cast<int>(g->colors.size()) ? static_cast<int>(wParam) : -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case GRID_GETCHOICE: return g->chosen;
    case WM_PAINT: paintGrid(hwnd, *g); return 0;
    // paintGrid fills the whole client area itself, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // Without this the dialog's keyboard handling would use the arrows to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_KEYDOWN: onGridKey(hwnd, *g, static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; i < static_cast<int>(g->colors.size()); ++i) {
            RECT cell = cellRect(hwnd, *g, i);
            if (PtInRect(&cell, p)) choose(hwnd, *g, i);
        }
        return 0;
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

const WCHAR COLOR_GRID_CLASS[] = u"DeviceColorGrid";

void setError(DWORD code) { lastError = code; }

bool registerColorGrid() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = gridProc;
    wc.lpszClassName = COLOR_GRID_CLASS;
    return RegisterClassW(&wc) != 0;
}

// A null owner passes. The hook is tested first, so its error wins when both are wrong.
bool usable(HWND owner, bool hookAsked, bool hookGiven) {
    if (hookAsked && !hookGiven) setError(CDERR_NOHOOK);
    else if (owner && !IsWindow(owner)) setError(CDERR_DIALOGFAILURE);
    else return true;
    return false;
}

INT_PTR show(HWND owner, LPCWSTR title, DLGPROC proc, void* state, LPARAM record, int focusId,
             const std::function<bool(HWND dialog, const RECT& client)>& build) {
    RECT work = wm::workArea();
    work.bottom = GetSystemMetrics(SM_CYSCREEN) - dlg::shellMenuBarHeight();
    dlg::BaseUnits units{1, 1};
    dlg::fontBaseUnits(dlg::uiFont(), &units);
    HWND ownerTop = owner && IsWindow(owner) ? dlg::topLevel(owner) : nullptr;
    // The false says the dialog does not own the shared UI font, so destroying the dialog leaves
    // the font alone.
    HWND dialog = dlg::createDialogWindow(dlg::DIALOG_CLASS, 0, title, WS_POPUP | WS_CAPTION, work, ownerTop, nullptr, proc,
                                          record, dlg::uiFont(), false, units);
    RECT client{};
    if (dialog) {
        // Set before build and WM_INITDIALOG, which may need it; messages sent during creation
        // arrive while it is still zero.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
        GetClientRect(dialog, &client);
    }
    if (!dialog || !build(dialog, client)) {
        if (dialog) DestroyWindow(dialog);
        setError(CDERR_DIALOGFAILURE);
        return 0;
    }
    SendMessageW(dialog, WM_INITDIALOG, 0, record);
    return run(dialog, owner, GetDlgItem(dialog, focusId));
}

HWND control(HWND dialog, LPCWSTR cls, LPCWSTR text, DWORD style, const RECT& r, int id) {
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 nullptr, nullptr);
    if (!child) return nullptr;
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(dlg::uiFont()), FALSE);
    return child;
}

// Laid out from the right edge: at 96 dpi in a client 240 wide, Cancel spans 172 to 236 and OK 104
// to 168.
int okCancel(HWND dialog, const RECT& client, int top) {
    int pad = dlg::scale(PAD), w = dlg::scale(BUTTON_WIDTH), h = dlg::scale(ROW);
    int right = client.right - pad;
    control(dialog, dlg::BUTTON_CLASS, u"Cancel", WS_TABSTOP, RECT{right - w, top, right, top + h}, IDCANCEL);
    control(dialog, dlg::BUTTON_CLASS, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON,
            RECT{right - 2 * w - pad, top, right - w - pad, top + h}, IDOK);
    dlg::setDefaultId(dialog, IDOK);
    return h;
}

INT_PTR run(HWND dialog, HWND owner, HWND focus) {
    HWND ownerTop = owner && IsWindow(owner) ? dlg::topLevel(owner) : nullptr;
    // Only an owner disabled here is enabled again, so one that an outer dialog had already
    // disabled stays so.
    bool ownerWasEnabled = ownerTop && IsWindowEnabled(ownerTop);
    if (ownerWasEnabled) EnableWindow(ownerTop, FALSE);
    if (GetCapture()) ReleaseCapture();
    SetFocus(focus ? focus : dialog);
    dlg::rememberFocus(dialog, focus);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    INT_PTR result = dlg::runModal(dialog);
    // Enabled before the dialog goes, since a disabled window cannot take the activation; the
    // owner may itself have been destroyed during the loop.
    if (ownerWasEnabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(dialog)) {
        dlg::takeBackFocus(dialog);
        DestroyWindow(dialog);
    }
    if (ownerTop && IsWindow(ownerTop)) SetForegroundWindow(ownerTop);
    return result;
}

// A hook's WM_INITDIALOG answer is stored in result but never counts as handled, so the dialog's
// own set-up still runs. Without a hook, result is left untouched.
bool hooked(const Hook& hook, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
    if (!hook.proc) return false;
    UINT_PTR r = hook.proc(dialog, msg, wParam, msg == WM_INITDIALOG ? hook.record : lParam);
    *result = static_cast<INT_PTR>(r);
    return r != 0 && msg != WM_INITDIALOG;
}

}  // namespace cdlg

extern "C" DWORD WINAPI CommDlgExtendedError(void) { return cdlg::lastError; }
