// An outside program whose screens come from a resource script: it checks what its resources
// hold (strings, keys, menu, version), then shows its form dialog; when the form ends with OK
// it prints what was typed and chosen, one line, and ends with 0.
#include <platform/winapi.h>

#include <cstdio>
#include <string>

#include "form_ids.h"

namespace {

constexpr int NAME_MAX = 64;   // characters
const WCHAR* const COLOURS[] = {TEXT("red"), TEXT("green"), TEXT("blue")};

std::string narrow(const WCHAR* s) {
    std::string out;
    for (; *s; ++s) out += *s < 0x80 ? static_cast<char>(*s) : '?';
    return out;
}

BOOL onInitDialog(HWND dialog) {
    for (const WCHAR* colour : COLOURS)
        SendDlgItemMessageW(dialog, IDC_COLOUR, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
    CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_SMALL);
    return TRUE;
}

void report(HWND dialog) {
    WCHAR name[NAME_MAX] = {};
    GetDlgItemTextW(dialog, IDC_NAME, name, NAME_MAX);
    LRESULT chosen = SendDlgItemMessageW(dialog, IDC_COLOUR, LB_GETCURSEL, 0, 0);
    WCHAR colour[NAME_MAX] = TEXT("none");
    if (chosen >= 0) SendDlgItemMessageW(dialog, IDC_COLOUR, LB_GETTEXT, chosen, reinterpret_cast<LPARAM>(colour));
    std::printf("name=%s agree=%u size=%s colour=%s\n", narrow(name).c_str(),
                IsDlgButtonChecked(dialog, IDC_AGREE),
                IsDlgButtonChecked(dialog, IDC_LARGE) == BST_CHECKED ? "large" : "small",
                narrow(colour).c_str());
    std::fflush(stdout);
}

INT_PTR CALLBACK formProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return onInitDialog(dialog);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) report(dialog);
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

// Each resource the script declares, as the program's own: a failure gives its exit code.
int checkResources(HINSTANCE instance) {
    WCHAR text[16];
    if (LoadStringW(instance, IDS_TITLE, text, 16) != 4 || text[0] != TEXT('フ')) return 20;
    if (!LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_KEYS))) return 21;
    HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(IDR_MENU));
    if (!menu || GetMenuItemCount(GetSubMenu(menu, 0)) != 1) return 22;
    DestroyMenu(menu);
    HRSRC version = FindResourceW(instance, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (!version || SizeofResource(instance, version) < sizeof(VS_FIXEDFILEINFO)) return 23;
    // The block's key, after its length, value length and type words.
    auto* block = static_cast<const WCHAR*>(LockResource(LoadResource(instance, version)));
    if (!block || lstrcmpW(block + 3, TEXT("VS_VERSION_INFO")) != 0) return 25;
    if (!FindResourceW(instance, MAKEINTRESOURCEW(IDD_FORM), RT_DIALOG)) return 24;
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    if (int failed = checkResources(instance)) return failed;
    INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_FORM), nullptr, formProc, 0);
    return result == IDOK ? 0 : 30;
}
