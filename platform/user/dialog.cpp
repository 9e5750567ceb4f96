// Modal dialogs: DialogBoxIndirectParamW builds a dialog and its controls from a binary
// template (positions in dialog units of the dialog's font), runs the modal loop and returns
// EndDialog's value. The dialog class's procedure hands each message to the DLGPROC first and
// does the default processing when it returns FALSE.
#include "platform/controls/registry.h"
#include "platform/device.h"
#include "platform/shell/shell_private.h"
#include "platform/user/dialog_template.h"
#include "platform/user/dlg_internal.h"
#include "platform/user/res_internal.h"
#include "platform/user/wm_internal.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

constexpr WCHAR BASE_UNIT_SAMPLE[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int BN_CLICKED_CODE = 0;
constexpr int POINTS_PER_INCH = 72;

struct DialogRecord {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    std::atomic<bool> ended{false};
    std::atomic<INT_PTR> result{0};
};

std::mutex recordsMutex;
std::unordered_map<HWND, std::shared_ptr<DialogRecord>> records;
thread_local std::shared_ptr<DialogRecord> pendingRecord;

std::shared_ptr<DialogRecord> recordOf(HWND hwnd) {
    std::lock_guard<std::mutex> lock(recordsMutex);
    auto it = records.find(hwnd);
    return it == records.end() ? nullptr : it->second;
}

// Messages whose DLGPROC result is the message's result itself rather than a TRUE that
// points at DWL_MSGRESULT.
bool returnsDirectly(UINT msg) {
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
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
    shell::destroyMenuBarsOf(hwnd);
    if (rec.ownsFont && rec.font) DeleteObject(rec.font);
    rec.font = nullptr;
    std::lock_guard<std::mutex> lock(recordsMutex);
    records.erase(hwnd);
}

LRESULT defaultDialogProcessing(HWND hwnd, DialogRecord& rec, UINT msg, WPARAM wParam,
                                LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE: return 0;  // the DLGPROC decides whether a close ends the dialog
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return onDialogPaint(hwnd);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(rec.font);
    case WM_COMMAND: return 0;
    case WM_CTLCOLORSTATIC: return 0;
    case WM_DESTROY: onDialogDestroy(hwnd, rec); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK dialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE && pendingRecord) {
        std::lock_guard<std::mutex> lock(recordsMutex);
        records[hwnd] = std::move(pendingRecord);
    }
    auto rec = recordOf(hwnd);
    if (!rec) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (rec->proc && msg != WM_CREATE) {
        INT_PTR handled = rec->proc(hwnd, msg, wParam, lParam);
        if (handled) {
            if (msg == WM_DESTROY) onDialogDestroy(hwnd, *rec);
            return returnsDirectly(msg) ? handled : GetWindowLongW(hwnd, DWL_MSGRESULT);
        }
    }
    return defaultDialogProcessing(hwnd, *rec, msg, wParam, lParam);
}

bool registerDialogClass(LPCWSTR name) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = dialogWindowProc;
    // DWL_MSGRESULT, DWL_DLGPROC and DWL_USER, one pointer-sized slot each.
    wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

// Enter and Escape anywhere in the dialog act as its OK and Cancel buttons.
bool dialogKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || dlg::topLevel(msg.hwnd) != dialog) return false;
    int id = msg.wParam == VK_RETURN ? IDOK : msg.wParam == VK_ESCAPE ? IDCANCEL : 0;
    if (!id) return false;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED_CODE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    return true;
}

struct BaseUnits {
    int x, y;  // pixels per 4 horizontal and per 8 vertical dialog units
};

bool baseUnits(HFONT font, BaseUnits* out) {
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
    out->x = (ext.cx / 26 + 1) / 2;
    if (out->x <= 0) out->x = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
    out->y = tm.tmHeight > 0 ? tm.tmHeight : 1;
    return true;
}

RECT toPixels(const BaseUnits& u, int x, int y, int cx, int cy) {
    return RECT{x * u.x / 4, y * u.y / 8, (x + cx) * u.x / 4, (y + cy) * u.y / 8};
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
                    const BaseUnits& units, HFONT font, HWND* firstTabStop) {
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
        RECT r = toPixels(units, item.x, item.y, item.cx, item.cy);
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
        if (!*firstTabStop && (item.style & WS_TABSTOP) && !(item.style & WS_DISABLED))
            *firstTabStop = control;
    }
    return true;
}

}  // namespace

namespace dlg {

const WCHAR DIALOG_CLASS[] = u"Dialog";
const WCHAR MESSAGEBOX_CLASS[] = u"MessageBox";

bool registerClasses() {
    return registerDialogClass(DIALOG_CLASS) && registerDialogClass(MESSAGEBOX_CLASS) &&
           registerStaticClass() && controls::registerAll();
}

HWND createDialogWindow(LPCWSTR className, DWORD exStyle, LPCWSTR title, DWORD style,
                        const RECT& rect, HWND owner, HINSTANCE instance, DLGPROC proc,
                        LPARAM initParam, HFONT font, bool ownsFont) {
    auto rec = std::make_shared<DialogRecord>();
    rec->proc = proc;
    rec->font = font;
    rec->ownsFont = ownsFont;
    pendingRecord = rec;
    // The owner is the caller's to disable and reactivate; it is not handed to the window
    // manager (see the pop-up menu's FIXME on owners).
    HWND hwnd = CreateWindowExW(exStyle, className, title, style & ~(WS_VISIBLE | WS_CHILD),
                                rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, nullptr, nullptr, instance,
                                reinterpret_cast<LPVOID>(initParam));
    bool attached = !pendingRecord;
    pendingRecord.reset();
    // A window that never saw WM_CREATE never took the font over.
    if (!hwnd && !attached && ownsFont && font) DeleteObject(font);
    return hwnd;
}

HFONT dialogFont(HWND dialog) {
    auto rec = recordOf(dialog);
    return rec && rec->font ? rec->font : uiFont();
}

INT_PTR runModal(HWND dialog) {
    auto rec = recordOf(dialog);
    if (!rec) return -1;
    while (!rec->ended) {
        MSG msg;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) break;
        if (dialogKey(dialog, msg)) continue;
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

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam) {
    // The call carries no size: the template must lie inside one of the program's resources,
    // whose end bounds the reader.
    size_t available;
    dlg::DialogTemplate t;
    if (!res::bytesFrom(dialogTemplate, &available) ||
        !dlg::readDialogTemplate(dialogTemplate, available, &t))
        return -1;
    if (owner && !IsWindow(owner)) return 0;
    HWND ownerTop = owner ? dlg::topLevel(owner) : nullptr;

    bool ownsFont;
    HFONT font = makeTemplateFont(t, &ownsFont);
    BaseUnits units;
    if (!baseUnits(font, &units)) {
        if (ownsFont) DeleteObject(font);
        return -1;
    }
    POINT origin{0, 0};
    RECT work = wm::workArea();
    if (!ownerTop || !wm::clientOrigin(ownerTop, &origin)) origin = POINT{work.left, work.top};
    RECT r = toPixels(units, t.x, t.y, t.cx, t.cy);
    OffsetRect(&r, origin.x, origin.y);
    if (t.style & DS_CENTER)
        OffsetRect(&r, (work.left + work.right - r.right - r.left) / 2,
                   (work.top + work.bottom - r.bottom - r.top) / 2);

    std::u16string className = dlg::DIALOG_CLASS;
    if (t.windowClass.present && !t.windowClass.isOrdinal) className = t.windowClass.name;
    HWND dialog = dlg::createDialogWindow(className.c_str(), t.exStyle, t.title.c_str(), t.style,
                                          r, ownerTop, instance, dialogProc, initParam, font,
                                          ownsFont);
    if (!dialog) return -1;
    HWND firstTabStop = nullptr;
    if (!createControls(dialog, instance, t, units, font, &firstTabStop)) {
        DestroyWindow(dialog);
        return -1;
    }

    HWND previousFocus = GetFocus();
    bool ownerWasEnabled = ownerTop && IsWindowEnabled(ownerTop);
    if (ownerWasEnabled) EnableWindow(ownerTop, FALSE);
    LRESULT focusDefault = SendMessageW(dialog, WM_INITDIALOG,
                                        reinterpret_cast<WPARAM>(firstTabStop), initParam);
    INT_PTR result = -1;
    if (IsWindow(dialog)) {
        if (focusDefault) SetFocus(firstTabStop ? firstTabStop : dialog);
        // A modal dialog is shown whether or not its template asks for WS_VISIBLE, and takes
        // the pointer from any window that held it.
        if (GetCapture()) ReleaseCapture();
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        UpdateWindow(dialog);
        result = dlg::runModal(dialog);
    }
    if (ownerWasEnabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (ownerTop && IsWindow(ownerTop)) SetForegroundWindow(ownerTop);
    if (previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
    return result;
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    auto rec = recordOf(dialog);
    if (!rec) return FALSE;
    rec->result = result;
    rec->ended = true;
    // Wakes the modal loop when the call came from another thread.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

}  // extern "C"
