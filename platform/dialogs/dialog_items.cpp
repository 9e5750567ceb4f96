// The calls a dialog procedure reads and sets its controls with (text, numbers, check marks,
// radio groups, any message by id), and the conversion of dialog units to pixels.
#include "platform/dialogs/dlg_internal.h"

#include <string>

namespace {

constexpr int MAX_NUMBER_CHARS = 16;  // an unsigned 32-bit number, a sign and the terminator

HWND itemOrFail(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) SetLastError(IsWindow(dialog) ? ERROR_CONTROL_ID_NOT_FOUND : ERROR_INVALID_WINDOW_HANDLE);
    return item;
}

// Leading spaces and a sign, then decimal digits up to the first other character; false
// when there is no digit or the value does not fit.
bool parseNumber(const std::u16string& text, bool isSigned, UINT* out) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (isSigned && i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    unsigned long long v = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        v = v * 10 + static_cast<unsigned>(text[i] - u'0');
        if (v > 0xFFFFFFFFull) return false;
    }
    if (digits == 0) return false;
    if (isSigned) {
        if (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull) return false;
        *out = static_cast<UINT>(negative ? -static_cast<long long>(v) : static_cast<long long>(v));
    } else {
        *out = static_cast<UINT>(v);
    }
    return true;
}

}  // namespace

extern "C" {

UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount) {
    if (buffer && maxCount > 0) buffer[0] = 0;
    HWND item = itemOrFail(dialog, id);
    if (!item || !buffer || maxCount <= 0) return 0;
    return static_cast<UINT>(SendMessageW(item, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                          reinterpret_cast<LPARAM>(buffer)));
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = itemOrFail(dialog, id);
    return item ? static_cast<BOOL>(SendMessageW(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)))
                : FALSE;
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND item = itemOrFail(dialog, id);
    if (!item) return 0;
    int length = GetWindowTextLengthW(item);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(item, text.data(), length + 1)));
    UINT value = 0;
    if (!parseNumber(text, isSigned != FALSE, &value)) return 0;
    if (translated) *translated = TRUE;
    return value;
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    WCHAR text[MAX_NUMBER_CHARS];
    if (isSigned) wsprintfW(text, u"%d", static_cast<int>(value));
    else wsprintfW(text, u"%u", value);
    return SetDlgItemTextW(dialog, id, text);
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = itemOrFail(dialog, id);
    if (!item) return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = itemOrFail(dialog, id);
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

// Every button whose id lies in the range is unchecked but the chosen one, as the system
// does, whether or not the ids are those of one group.
BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog) || firstId > lastId) {
        SetLastError(IsWindow(dialog) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool any = false;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        if (id < firstId || id > lastId) continue;
        SendMessageW(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
        any = true;
    }
    return any ? TRUE : FALSE;
}

LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = itemOrFail(dialog, id);
    return item ? SendMessageW(item, msg, wParam, lParam) : 0;
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    dlg::BaseUnits u;
    if (!rect || !dlg::baseUnits(dialog, &u)) {
        SetLastError(rect ? ERROR_WINDOW_NOT_DIALOG : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = dlg::toPixels(u, rect->left, rect->top, rect->right - rect->left,
                          rect->bottom - rect->top);
    return TRUE;
}

// The base units of the device's own UI font, which a dialog without a font of its own uses.
LONG WINAPI GetDialogBaseUnits(void) {
    dlg::BaseUnits u{1, 1};
    dlg::fontBaseUnits(dlg::uiFont(), &u);
    return MAKELONG(u.x, u.y);
}

}  // extern "C"
