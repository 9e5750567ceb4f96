// The dialog manager's core: the dialog class (#32770) with DefDlgProcW as its procedure,
// dialogs built from a template (positions in dialog units of the dialog's font), modal ones
// with their loop and EndDialog's value, modeless ones for the program's own loop. The
// DLGPROC in DWLP_DLGPROC sees each message first; DefDlgProcW does the rest when it answers
// FALSE.
#include "platform/device.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/resources/res_internal.h"
#include "platform/user/wm_internal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

constexpr WCHAR BASE_UNIT_SAMPLE[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int BASE_UNIT_SAMPLE_PAIRS = 26;  // the sample's width over this, halved, rounded
constexpr int POINTS_PER_INCH = 72;

// The shell's hooks (dlg::setShellHooks).
std::atomic<void (*)(HWND)> shellMenuBars{nullptr};
std::atomic<int (*)()> shellBarHeight{nullptr};

struct DialogRecord {
    HFONT font = nullptr;
    bool ownsFont = false;
    dlg::BaseUnits units{1, 1};  // set before the record is shared, then only read
    std::atomic<bool> ended{false};
    std::atomic<INT_PTR> result{0};
    std::atomic<UINT> defId{0};       // DM_SETDEFID's id; 0 until one is set
    std::atomic<HWND> lastFocus{nullptr};  // the control to give the focus back to
};

std::mutex recordsMutex;
std::unordered_map<HWND, std::shared_ptr<DialogRecord>> records;
// The record and procedure of the dialog this thread is creating, taken over by its first
// message (a program's own dialog class may answer WM_CREATE without DefDlgProcW).
thread_local std::shared_ptr<DialogRecord> pendingRecord;
thread_local DLGPROC pendingProc = nullptr;

std::shared_ptr<DialogRecord> recordOf(HWND hwnd) {
    std::lock_guard<std::mutex> lock(recordsMutex);
    auto it = records.find(hwnd);
    return it == records.end() ? nullptr : it->second;
}

constexpr UINT COMPAREITEM = 0x0039;     // WM_COMPAREITEM
constexpr UINT QUERYDRAGICON = 0x0037;   // WM_QUERYDRAGICON

// Messages whose DLGPROC result is the message's result itself (a brush, an index, a focus
// choice) rather than a TRUE that points at DWLP_MSGRESULT.
bool returnsDirectly(UINT msg) {
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) ||
           msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == COMPAREITEM ||
           msg == QUERYDRAGICON;
}

LRESULT onDialogPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(hwnd, &ps);
    }
    return 0;
}

void onDialogDestroy(HWND hwnd, DialogRecord& rec) {
    rec.ended = true;
    if (auto destroyBars = shellMenuBars.load()) destroyBars(hwnd);
    if (rec.ownsFont && rec.font) DeleteObject(rec.font);
    rec.font = nullptr;
    std::lock_guard<std::mutex> lock(recordsMutex);
    records.erase(hwnd);
}

// As the system does, a close is the Cancel button's command, unless that button is there
// and disabled.
LRESULT onDialogClose(HWND hwnd) {
    HWND cancel = GetDlgItem(hwnd, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return 0;
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(cancel));
    return 0;
}

LRESULT onGetDefId(HWND hwnd, const DialogRecord& rec) {
    UINT id = rec.defId;
    if (!id) {
        for (HWND c = GetWindow(hwnd, GW_CHILD); c && !id; c = GetWindow(c, GW_HWNDNEXT))
            if (SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                id = static_cast<UINT>(GetDlgCtrlID(c));
    }
    return id ? MAKELONG(id, DC_HASDEFID) : 0;
}

// The new default push button takes the default style, the one before gives it back.
LRESULT onSetDefId(HWND hwnd, DialogRecord& rec, UINT id) {
    UINT before = LOWORD(onGetDefId(hwnd, rec));
    rec.defId = id;
    if (before == id) return TRUE;
    HWND old = before ? GetDlgItem(hwnd, static_cast<int>(before)) : nullptr;
    if (old && (SendMessageW(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    HWND now = GetDlgItem(hwnd, static_cast<int>(id));
    if (now && (SendMessageW(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return TRUE;
}

LRESULT onNextDlgCtl(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam)
                      ? reinterpret_cast<HWND>(wParam)
                      : GetNextDlgTabItem(hwnd, dlg::itemOf(hwnd, GetFocus()), wParam != 0 ? TRUE : FALSE);
    if (target) dlg::focusItem(hwnd, target);
    return 0;
}

// The dialog gives the focus on to the control that had it last, else its first tab stop;
// one that has ended keeps it, until its owner's activation takes it.
LRESULT onDialogSetFocus(HWND hwnd, DialogRecord& rec) {
    if (rec.ended) return 0;
    HWND last = rec.lastFocus;
    if (last && IsWindow(last) && GetParent(last) == hwnd && IsWindowEnabled(last)) {
        SetFocus(last);
        return 0;
    }
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    if (first) dlg::focusItem(hwnd, first);
    return 0;
}

LRESULT onDialogActivate(HWND hwnd, DialogRecord& rec, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && focus != hwnd && dlg::topLevel(focus) == hwnd) rec.lastFocus = focus;
    }
    return 0;
}

LRESULT defaultDialogProcessing(HWND hwnd, DialogRecord& rec, UINT msg, WPARAM wParam,
                                LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE: return onDialogClose(hwnd);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return onDialogPaint(hwnd);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(rec.font);
    case WM_COMMAND: return 0;
    case WM_CTLCOLORSTATIC: return 0;
    case WM_SETFOCUS: return onDialogSetFocus(hwnd, rec);
    case WM_ACTIVATE: return onDialogActivate(hwnd, rec, wParam);
    case DM_GETDEFID: return onGetDefId(hwnd, rec);
    case DM_SETDEFID: return onSetDefId(hwnd, rec, static_cast<UINT>(wParam));
    case WM_NEXTDLGCTL: return onNextDlgCtl(hwnd, wParam, lParam);
    case WM_DESTROY: onDialogDestroy(hwnd, rec); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void attachPending(HWND hwnd) {
    if (!pendingRecord) return;
    {
        std::lock_guard<std::mutex> lock(recordsMutex);
        if (records.count(hwnd)) return;
        records[hwnd] = std::move(pendingRecord);
    }
    SetWindowLongW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(pendingProc));
    pendingProc = nullptr;
}

bool registerDialogClass(LPCWSTR name) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

bool baseUnitsOf(HFONT font, dlg::BaseUnits* out) {
    HDC dc = GetDC(nullptr);
    if (!dc) return false;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    SIZE ext{0, 0};
    bool ok = GetTextMetricsW(dc, &tm) &&
              GetTextExtentPoint32W(dc, BASE_UNIT_SAMPLE, lstrlenW(BASE_UNIT_SAMPLE), &ext);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (!ok) return false;
    out->x = (ext.cx / BASE_UNIT_SAMPLE_PAIRS + 1) / 2;
    if (out->x <= 0) out->x = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
    out->y = tm.tmHeight > 0 ? tm.tmHeight : 1;
    return true;
}

HFONT makeTemplateFont(const dlg::DialogTemplate& t, bool* owns) {
    *owns = false;
    if (!t.hasFont) return dlg::uiFont();
    LOGFONTW lf{};
    lf.lfHeight = -((t.pointSize * dev::config().dpi + POINTS_PER_INCH / 2) / POINTS_PER_INCH);
    lf.lfWeight = t.weight ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.extended ? t.charset : static_cast<BYTE>(DEFAULT_CHARSET);
    lstrcpynW(lf.lfFaceName, t.face.c_str(), LF_FACESIZE);
    HFONT f = CreateFontIndirectW(&lf);
    if (!f) return dlg::uiFont();  // as the system does: the dialog falls back to its font
    *owns = true;
    return f;
}

bool createControls(HWND dialog, HINSTANCE instance, const dlg::DialogTemplate& t,
                    const dlg::BaseUnits& units, HFONT font) {
    for (const dlg::ItemTemplate& item : t.items) {
        std::u16string className;
        if (item.windowClass.isOrdinal) {
            LPCWSTR name = dlg::predefinedClassName(item.windowClass.ordinal);
            if (!name) return false;
            className = name;
        } else {
            className = item.windowClass.name;
        }
        // An ordinal title goes to the control as 0xFFFF and the ordinal, as on the system;
        // the static control reads an icon id from it.
        std::u16string title = item.title.name;
        if (item.title.isOrdinal) title = {u'\xFFFF', static_cast<char16_t>(item.title.ordinal)};
        RECT r = dlg::toPixels(units, item.x, item.y, item.cx, item.cy);
        LPVOID data = item.creationData.empty()
                          ? nullptr
                          : const_cast<BYTE*>(item.creationData.data());
        HWND control = CreateWindowExW(item.exStyle, className.c_str(), title.c_str(),
                                       item.style | WS_CHILD, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                                       instance, data);
        if (!control) return false;
        if (t.hasFont) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return true;
}

// The template of a dialog given by name or id, or null when there is none or it is damaged.
bool templateByName(HINSTANCE instance, LPCWSTR name, dlg::DialogTemplate* t) {
    const uint8_t* data;
    size_t size;
    if (!res::findData(instance, name, RT_DIALOG, &data, &size)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return false;
    }
    if (!dlg::readDialogTemplate(data, size, t)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return false;
    }
    return true;
}

// A template inside the program's registered resource data is read within that resource; one
// anywhere else in the program's memory (built in a buffer, as programs do) is read as far as
// it says, as the system reads it.
bool templateAt(LPCDLGTEMPLATEW p, dlg::DialogTemplate* t) {
    if (!p) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    size_t available;
    bool resource = res::bytesFrom(p, &available);
    if (!resource) available = PTRDIFF_MAX;
    if (!dlg::readDialogTemplate(p, available, t, !resource)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return false;
    }
    return true;
}

// The menu a template names, loaded from the program's resources; null for none (or one that
// cannot be loaded: the dialog then has no strip, as on the system when LoadMenu fails).
HMENU templateMenu(HINSTANCE instance, const dlg::DialogTemplate& t) {
    if (!t.menu.present) return nullptr;
    return LoadMenuW(instance, t.menu.isOrdinal ? MAKEINTRESOURCEW(t.menu.ordinal) : t.menu.name.c_str());
}

// Where a dialog goes, as the system places it: the template's size is the client area's, and
// the caption and any menu strip come on top of it; the template's position is the window's,
// from the owner's client origin (or the work area's). A dialog the screen cannot hold is
// fitted to it as the handheld fits its full-screen dialogs (the work area above the menu
// bar); one that only sticks out is moved inside.
RECT dialogRect(const dlg::BaseUnits& units, const dlg::DialogTemplate& t, HWND ownerTop, bool hasMenu) {
    RECT work = wm::workArea();
    RECT full{work.left, work.top, work.right, work.bottom - dlg::shellMenuBarHeight()};
    POINT origin{work.left, work.top};
    if (ownerTop) wm::clientOrigin(ownerTop, &origin);
    RECT r = dlg::toPixels(units, 0, 0, t.cx, t.cy);
    AdjustWindowRectEx(&r, t.style, hasMenu, t.exStyle);
    OffsetRect(&r, -r.left, -r.top);
    RECT at = dlg::toPixels(units, t.x, t.y, 0, 0);
    OffsetRect(&r, origin.x + at.left, origin.y + at.top);
    if (t.style & DS_CENTER)
        OffsetRect(&r, (work.left + work.right - r.right - r.left) / 2,
                   (work.top + work.bottom - r.bottom - r.top) / 2);
    if (r.right - r.left > full.right - full.left || r.bottom - r.top > full.bottom - full.top) return full;
    if (r.right > full.right) OffsetRect(&r, full.right - r.right, 0);
    if (r.bottom > full.bottom) OffsetRect(&r, 0, full.bottom - r.bottom);
    if (r.left < full.left) OffsetRect(&r, full.left - r.left, 0);
    if (r.top < full.top) OffsetRect(&r, 0, full.top - r.top);
    return r;
}

// Builds a dialog and its controls, hidden, and sends WM_INITDIALOG. A modal dialog's owner
// is disabled before that, as the system does, and enabled again by the caller.
HWND buildDialog(HINSTANCE instance, const dlg::DialogTemplate& t, HWND ownerTop, DLGPROC proc,
                 LPARAM initParam, bool modal) {
    bool ownsFont;
    HFONT font = makeTemplateFont(t, &ownsFont);
    dlg::BaseUnits units;
    if (!baseUnitsOf(font, &units)) {
        if (ownsFont) DeleteObject(font);
        return nullptr;
    }
    HMENU menu = templateMenu(instance, t);
    RECT r = dialogRect(units, t, ownerTop, menu != nullptr);

    std::u16string className = dlg::DIALOG_CLASS;
    if (t.windowClass.present && !t.windowClass.isOrdinal) className = t.windowClass.name;
    HWND dialog = dlg::createDialogWindow(className.c_str(), t.exStyle, t.title.c_str(),
                                          t.style, r, ownerTop, instance, proc, initParam, font,
                                          ownsFont, units, menu);
    if (!dialog) {
        if (menu) DestroyMenu(menu);
        return nullptr;
    }
    if (!createControls(dialog, instance, t, units, font)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    if (modal && ownerTop && IsWindowEnabled(ownerTop)) EnableWindow(ownerTop, FALSE);
    HWND firstTabStop = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focusDefault = SendMessageW(dialog, WM_INITDIALOG,
                                        reinterpret_cast<WPARAM>(firstTabStop), initParam);
    if (!IsWindow(dialog)) return nullptr;
    // A dialog ended in its WM_INITDIALOG goes before it is shown or given the focus.
    auto rec = recordOf(dialog);
    if (focusDefault && !(rec && rec->ended)) {
        if (firstTabStop) dlg::focusItem(dialog, firstTabStop);
        else SetFocus(dialog);
    }
    return dialog;
}

INT_PTR runDialogBox(HINSTANCE instance, const dlg::DialogTemplate& t, HWND owner, DLGPROC proc,
                     LPARAM initParam) {
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    HWND ownerTop = owner ? dlg::topLevel(owner) : nullptr;
    dlg::cancelModes(GetFocus());
    bool ownerWasEnabled = ownerTop && IsWindowEnabled(ownerTop);
    HWND dialog = buildDialog(instance, t, ownerTop, proc, initParam, true);
    INT_PTR result = -1;
    auto rec = dialog ? recordOf(dialog) : nullptr;
    if (rec && rec->ended) {
        result = rec->result;
    } else if (dialog) {
        // A modal dialog is shown whether or not its template asks for WS_VISIBLE, and takes
        // the pointer from any window that held it.
        if (GetCapture()) ReleaseCapture();
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);  // when WM_INITDIALOG set no focus that activated it
        UpdateWindow(dialog);
        result = dlg::runModal(dialog);
    }
    if (ownerWasEnabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (dialog && IsWindow(dialog)) dlg::takeBackFocus(dialog);
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    // The owner's activation gives it the focus back, as after a message box.
    if (ownerTop && IsWindow(ownerTop)) SetForegroundWindow(ownerTop);
    return result;
}

HWND createModeless(HINSTANCE instance, const dlg::DialogTemplate& t, HWND owner, DLGPROC proc,
                    LPARAM initParam) {
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND dialog = buildDialog(instance, t, owner ? dlg::topLevel(owner) : nullptr, proc,
                              initParam, false);
    if (dialog && (t.style & WS_VISIBLE)) {
        ShowWindow(dialog, SW_SHOW);
        UpdateWindow(dialog);
    }
    return dialog;
}

}  // namespace

namespace dlg {

const WCHAR DIALOG_CLASS[] = u"#32770";
const WCHAR MESSAGEBOX_CLASS[] = u"MessageBox";

bool registerClasses() {
    return registerDialogClass(DIALOG_CLASS) && registerDialogClass(MESSAGEBOX_CLASS) && cdlg::registerColorGrid();
}

void setShellHooks(const ShellHooks& hooks) {
    shellMenuBars.store(hooks.destroyMenuBarsOf);
    shellBarHeight.store(hooks.menuBarHeight);
}

int shellMenuBarHeight() {
    auto height = shellBarHeight.load();
    return height ? height() : 0;
}

RECT toPixels(const BaseUnits& u, int x, int y, int cx, int cy) {
    return RECT{x * u.x / 4, y * u.y / 8, (x + cx) * u.x / 4, (y + cy) * u.y / 8};
}

bool baseUnits(HWND dialog, BaseUnits* out) {
    auto rec = recordOf(dialog);
    if (!rec) return false;
    *out = rec->units;
    return true;
}

bool fontBaseUnits(HFONT font, BaseUnits* out) { return baseUnitsOf(font, out); }

HWND createDialogWindow(LPCWSTR className, DWORD exStyle, LPCWSTR title, DWORD style,
                        const RECT& rect, HWND owner, HINSTANCE instance, DLGPROC proc,
                        LPARAM initParam, HFONT font, bool ownsFont, const BaseUnits& units,
                        HMENU menu) {
    auto rec = std::make_shared<DialogRecord>();
    rec->font = font;
    rec->ownsFont = ownsFont;
    rec->units = units;
    pendingRecord = rec;
    pendingProc = proc;
    // The owner is the caller's to disable and reactivate. The dialog stays a top-level window
    // (owned pop-ups created with a parent are kept among its children, see the pop-up menu's
    // FIXME on owners) and is made the owner's before WM_INITDIALOG, so that it answers
    // GetParent and goes with the owner, as on the system.
    HWND hwnd = CreateWindowExW(exStyle, className, title, style & ~(WS_VISIBLE | WS_CHILD),
                                rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, nullptr, menu, instance,
                                reinterpret_cast<LPVOID>(initParam));
    if (hwnd && owner) wm::setOwner(hwnd, owner);
    bool attached = !pendingRecord;
    pendingRecord.reset();
    pendingProc = nullptr;
    // A window that never called DefDlgProcW never took the font over.
    if (!attached && ownsFont && font) DeleteObject(font);
    if (hwnd && !attached) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

HFONT dialogFont(HWND dialog) {
    auto rec = recordOf(dialog);
    return rec && rec->font ? rec->font : uiFont();
}

bool isDialog(HWND hwnd) { return recordOf(hwnd) != nullptr; }

void takeBackFocus(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && focus != dialog && topLevel(focus) == dialog) SetFocus(dialog);
}

void cancelModes(HWND focus) {
    if (focus && IsWindow(focus)) SendMessageW(focus, WM_CANCELMODE, 0, 0);
}

void setDefaultId(HWND dialog, UINT id) {
    if (auto rec = recordOf(dialog)) rec->defId = id;
}

void rememberFocus(HWND dialog, HWND control) {
    if (auto rec = recordOf(dialog)) rec->lastFocus = control;
}

INT_PTR runModal(HWND dialog) {
    auto rec = recordOf(dialog);
    if (!rec) return -1;
    // A dialog destroyed under its loop (with its owner, say) ends it.
    while (!rec->ended && IsWindow(dialog)) {
        MSG msg;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) break;
        if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return rec->result;
}

void resetDialogs() {
    std::lock_guard<std::mutex> lock(recordsMutex);
    records.clear();
}

}  // namespace dlg

extern "C" {

LRESULT WINAPI DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    attachPending(hwnd);
    auto rec = recordOf(hwnd);
    if (!rec) return DefWindowProcW(hwnd, msg, wParam, lParam);
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongW(hwnd, DWLP_DLGPROC));
    if (proc && msg != WM_CREATE) {
        INT_PTR handled = proc(hwnd, msg, wParam, lParam);
        if (handled) {
            if (msg == WM_DESTROY) onDialogDestroy(hwnd, *rec);
            return returnsDirectly(msg) ? handled : GetWindowLongW(hwnd, DWLP_MSGRESULT);
        }
    }
    return defaultDialogProcessing(hwnd, *rec, msg, wParam, lParam);
}

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam) {
    dlg::DialogTemplate t;
    if (!templateAt(dialogTemplate, &t)) return -1;
    return runDialogBox(instance, t, owner, dialogProc, initParam);
}

INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam) {
    dlg::DialogTemplate t;
    if (!templateByName(instance, templateName, &t)) return -1;
    return runDialogBox(instance, t, owner, dialogProc, initParam);
}

HWND WINAPI CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam) {
    dlg::DialogTemplate t;
    if (!templateAt(dialogTemplate, &t)) return nullptr;
    return createModeless(instance, t, owner, dialogProc, initParam);
}

HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam) {
    dlg::DialogTemplate t;
    if (!templateByName(instance, templateName, &t)) return nullptr;
    return createModeless(instance, t, owner, dialogProc, initParam);
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    auto rec = recordOf(dialog);
    if (!rec) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    rec->result = result;
    rec->ended = true;
    // Wakes the modal loop when the call came from another thread.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

}  // extern "C"
