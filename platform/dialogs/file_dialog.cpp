// GetOpenFileNameW and GetSaveFileNameW: a full-screen dialog of the device's folder in the
// handheld's simple layout: the folder, its subfolders and the files the type filter lets
// through, a name box, the filter, OK and Cancel. A tap chooses, OK (or Enter) opens a folder
// or takes the name; the OFN_ checks with a meaning here ask their questions in message boxes.
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/kernel/files_internal.h"

#include <algorithm>

namespace {

// The system's ids of the file dialog's controls.
constexpr int FOLDER_LABEL = 0x0440;  // stc1
constexpr int NAME_LABEL = 0x0441;    // stc2
constexpr int TYPE_LABEL = 0x0442;    // stc3
constexpr int FILE_LIST = 0x0460;     // lst1
constexpr int TYPE_LIST = 0x0470;     // cmb1
constexpr int NAME_BOX = 0x0480;      // edt1
constexpr int LABEL_WIDTH = 40;       // px at 96 dpi
constexpr int DROPPED_LIST = 120;     // px at 96 dpi the type filter's list takes when open
constexpr DWORD NAME_CHARS = MAX_PATH;

struct Filter {
    std::u16string name;
    std::vector<std::u16string> patterns;
};

struct Entry {
    bool folder;
    bool up;  // the way to the folder above
    std::u16string name;
};

struct FileDialog {
    OPENFILENAMEW* ofn = nullptr;
    bool save = false;
    std::u16string folder;  // a device path, "\" for the device's root
    std::vector<Filter> filters;
    int filter = 0;
    std::vector<std::u16string> typedPatterns;  // a name with wildcards replaces the filter's
    std::vector<Entry> entries;
    cdlg::Hook hook;
    bool tooSmall = false;  // the chosen path did not fit the caller's buffer
};

std::vector<std::u16string> splitPatterns(const std::u16string& list) {
    std::vector<std::u16string> out;
    size_t i = 0;
    while (i <= list.size()) {
        size_t end = list.find(u';', i);
        if (end == std::u16string::npos) end = list.size();
        std::u16string p = list.substr(i, end - i);
        p.erase(0, p.find_first_not_of(u' '));
        while (!p.empty() && p.back() == u' ') p.pop_back();
        if (!p.empty()) out.push_back(p);
        i = end + 1;
    }
    return out;
}

std::vector<Filter> readFilters(const OPENFILENAMEW& ofn) {
    std::vector<Filter> out;
    for (LPCWSTR at = ofn.lpstrFilter; at && *at;) {
        Filter f;
        f.name = at;
        at += f.name.size() + 1;
        if (!*at) break;
        std::u16string patterns = at;
        at += patterns.size() + 1;
        f.patterns = splitPatterns(patterns);
        out.push_back(std::move(f));
    }
    if (out.empty()) out.push_back(Filter{u"All Files", {u"*"}});
    return out;
}

std::u16string join(const std::u16string& folder, const std::u16string& name) {
    return folder == u"\\" ? folder + name : folder + u"\\" + name;
}

bool isFolder(const std::u16string& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

FileDialog* stateOf(HWND dialog) { return reinterpret_cast<FileDialog*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

// The list of the folder: the way up, the subfolders, then the files the filter lets through.
void fill(HWND dialog, FileDialog& d) {
    d.entries.clear();
    if (d.folder != u"\\") d.entries.push_back(Entry{true, true, u".."});
    std::vector<Entry> files;
    const auto& patterns = d.typedPatterns.empty() ? d.filters[d.filter].patterns : d.typedPatterns;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(join(d.folder, u"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::u16string name = found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                d.entries.push_back(Entry{true, false, name});
                continue;
            }
            for (const auto& p : patterns)
                if (kernel::nameMatches(p, name)) {
                    files.push_back(Entry{false, false, name});
                    break;
                }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    d.entries.insert(d.entries.end(), files.begin(), files.end());
    HWND list = GetDlgItem(dialog, FILE_LIST);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const Entry& e : d.entries) {
        // Folders show as [name], as the handheld's lists of files show them apart.
        std::u16string shown = e.folder ? u"[" + e.name + u"]" : e.name;
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SetDlgItemTextW(dialog, FOLDER_LABEL, (u"Folder: " + d.folder).c_str());
}

void enterFolder(HWND dialog, FileDialog& d, const std::u16string& path) {
    WCHAR full[MAX_PATH];
    if (!GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr)) return;
    d.folder = full;
    fill(dialog, d);
    SetDlgItemTextW(dialog, NAME_BOX, u"");
}

std::u16string typedName(HWND dialog) {
    WCHAR buffer[NAME_CHARS];
    GetDlgItemTextW(dialog, NAME_BOX, buffer, NAME_CHARS);
    std::u16string name = buffer;
    name.erase(0, name.find_first_not_of(u' '));
    while (!name.empty() && name.back() == u' ') name.pop_back();
    return name;
}

int ask(HWND dialog, const std::u16string& text, UINT type) {
    WCHAR title[MAX_PATH];
    GetWindowTextW(dialog, title, MAX_PATH);
    return MessageBoxW(dialog, text.c_str(), title, type);
}

// The chosen files into the caller's record; false when its buffer is too small (its first
// unit then holds the size it needs, as on the system).
bool deliver(FileDialog& d, const std::vector<std::u16string>& names) {
    OPENFILENAMEW& ofn = *d.ofn;
    std::u16string out;
    size_t offset;
    bool explorer = (ofn.Flags & OFN_EXPLORER) != 0;
    if (names.size() == 1) {
        out = join(d.folder, names[0]);
        offset = out.size() - names[0].size();
    } else {
        out = d.folder;
        offset = out.size() + 1;
        for (const auto& n : names) out += (explorer ? std::u16string(1, u'\0') : u" ") + n;
        if (explorer) out.push_back(u'\0');
    }
    if (out.size() + 1 > ofn.nMaxFile) {
        ofn.lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(out.size() + 1, 0xFFFF));
        return false;
    }
    std::copy(out.begin(), out.end(), ofn.lpstrFile);
    ofn.lpstrFile[out.size()] = 0;
    ofn.nFileOffset = static_cast<WORD>(offset);
    const std::u16string& first = names[0];
    size_t dot = first.rfind(u'.');
    ofn.nFileExtension = static_cast<WORD>(dot == std::u16string::npos || names.size() > 1 ? 0 : offset + dot + 1);
    if (names.size() == 1 && dot == std::u16string::npos) ofn.nFileExtension = static_cast<WORD>(out.size());
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle) {
        size_t n = std::min<size_t>(first.size(), ofn.nMaxFileTitle - 1);
        std::copy_n(first.data(), n, ofn.lpstrFileTitle);
        ofn.lpstrFileTitle[n] = 0;
    }
    ofn.nFilterIndex = static_cast<DWORD>(d.filter + 1);
    ofn.Flags &= ~static_cast<DWORD>(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (ofn.lpstrDefExt && dot != std::u16string::npos && !kernel::sameName(first.substr(dot + 1), ofn.lpstrDefExt))
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    if (!(ofn.Flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryW(d.folder.c_str());
    return true;
}

void finish(HWND dialog, FileDialog& d, const std::vector<std::u16string>& names) {
    if (!deliver(d, names)) d.tooSmall = true;
    EndDialog(dialog, d.tooSmall ? IDCANCEL : IDOK);
}

// OK: a folder is opened, wildcards become the filter, a name is checked as the flags ask.
void onOk(HWND dialog, FileDialog& d) {
    HWND list = GetDlgItem(dialog, FILE_LIST);
    std::u16string name = typedName(dialog);
    std::vector<int> chosen(d.entries.size());
    int count = d.ofn->Flags & OFN_ALLOWMULTISELECT
                    ? static_cast<int>(SendMessageW(list, LB_GETSELITEMS, chosen.size(), reinterpret_cast<LPARAM>(chosen.data())))
                    : 0;
    if (count > 1) {
        std::vector<std::u16string> names;
        for (int i = 0; i < count; ++i)
            if (!d.entries[chosen[i]].folder) names.push_back(d.entries[chosen[i]].name);
        if (names.size() > 1) return finish(dialog, d, names);
    }
    if (name.empty()) {
        LRESULT at = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
        if (at >= 0 && at < static_cast<LRESULT>(d.entries.size()) && d.entries[at].folder)
            enterFolder(dialog, d, join(d.folder, d.entries[at].name));
        return;
    }
    if (name.find_first_of(u"*?") != std::u16string::npos) {
        d.typedPatterns = splitPatterns(name);
        fill(dialog, d);
        return;
    }
    std::u16string path = name[0] == u'\\' || name[0] == u'/' || (name.size() > 1 && name[1] == u':') ? name
                                                                                                      : join(d.folder, name);
    if (isFolder(path)) return enterFolder(dialog, d, path);
    WCHAR full[MAX_PATH];
    if (!GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr)) {
        ask(dialog, name + u"\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
        return;
    }
    std::u16string normal = full;
    size_t cut = normal.rfind(u'\\');
    std::u16string folder = cut == 0 ? u"\\" : normal.substr(0, cut), file = normal.substr(cut + 1);
    if (d.ofn->lpstrDefExt && *d.ofn->lpstrDefExt && file.find(u'.') == std::u16string::npos)
        file += u"." + std::u16string(d.ofn->lpstrDefExt);
    std::u16string chosenPath = join(folder, file);
    DWORD flags = d.ofn->Flags;
    if (!isFolder(folder) && (d.save || (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)))) {
        ask(dialog, folder + u"\nThe folder does not exist.", MB_OK | MB_ICONWARNING);
        return;
    }
    bool there = exists(chosenPath);
    if (!d.save && !there && (flags & OFN_FILEMUSTEXIST)) {
        ask(dialog, file + u"\nThe file was not found. Check the name and try again.", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!d.save && !there && (flags & OFN_CREATEPROMPT) &&
        ask(dialog, file + u"\nThe file does not exist. Do you want to create it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (d.save && there && (flags & OFN_OVERWRITEPROMPT) &&
        ask(dialog, file + u" already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (there && (flags & OFN_NOREADONLYRETURN) && (GetFileAttributesW(chosenPath.c_str()) & FILE_ATTRIBUTE_READONLY)) {
        ask(dialog, file + u"\nThe file is read-only. Choose another name.", MB_OK | MB_ICONWARNING);
        return;
    }
    d.folder = folder;
    finish(dialog, d, {file});
}

void onListChange(HWND dialog, FileDialog& d, bool opened) {
    LRESULT at = SendMessageW(GetDlgItem(dialog, FILE_LIST), LB_GETCARETINDEX, 0, 0);
    if (at < 0 || at >= static_cast<LRESULT>(d.entries.size())) return;
    const Entry e = d.entries[at];
    if (!e.folder) SetDlgItemTextW(dialog, NAME_BOX, e.name.c_str());
    if (opened) {
        if (e.folder) enterFolder(dialog, d, join(d.folder, e.name));
        else onOk(dialog, d);
    }
}

bool build(HWND dialog, FileDialog& d, const RECT& client) {
    int pad = dlg::scale(cdlg::PAD), row = dlg::scale(cdlg::ROW), label = dlg::scale(cdlg::LABEL);
    int labelWidth = dlg::scale(LABEL_WIDTH), w = client.right;
    int bottom = client.bottom - pad;
    int buttonsTop = bottom - row, typeTop = buttonsTop - pad - row, nameTop = typeTop - pad - row;
    DWORD multi = (d.ofn->Flags & OFN_ALLOWMULTISELECT) ? LBS_EXTENDEDSEL : 0;
    bool ok = cdlg::control(dialog, dlg::STATIC_CLASS, u"", SS_LEFT | SS_NOPREFIX, RECT{pad, pad, w - pad, pad + label},
                            FOLDER_LABEL) &&
              cdlg::control(dialog, dlg::LISTBOX_CLASS, u"", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | multi,
                            RECT{pad, 2 * pad + label, w - pad, nameTop - pad}, FILE_LIST) &&
              cdlg::control(dialog, dlg::STATIC_CLASS, u"Name:", SS_LEFT, RECT{pad, nameTop + 3, pad + labelWidth, nameTop + row},
                            NAME_LABEL) &&
              cdlg::control(dialog, u"EDIT", u"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                            RECT{pad + labelWidth, nameTop, w - pad, nameTop + row}, NAME_BOX) &&
              cdlg::control(dialog, dlg::STATIC_CLASS, u"Type:", SS_LEFT, RECT{pad, typeTop + 3, pad + labelWidth, typeTop + row},
                            TYPE_LABEL) &&
              cdlg::control(dialog, u"COMBOBOX", u"", WS_TABSTOP | CBS_DROPDOWNLIST,
                            RECT{pad + labelWidth, typeTop, w - pad, typeTop + row + dlg::scale(DROPPED_LIST)}, TYPE_LIST);
    if (!ok) return false;
    cdlg::okCancel(dialog, client, buttonsTop);
    HWND type = GetDlgItem(dialog, TYPE_LIST);
    for (const Filter& f : d.filters) SendMessageW(type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    SendMessageW(type, CB_SETCURSEL, static_cast<WPARAM>(d.filter), 0);
    return true;
}

INT_PTR CALLBACK fileProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    FileDialog* d = stateOf(dialog);
    if (!d) return FALSE;
    INT_PTR result;
    if (cdlg::hooked(d->hook, dialog, msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_INITDIALOG: return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: onOk(dialog, *d); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case FILE_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) onListChange(dialog, *d, HIWORD(wParam) == LBN_DBLCLK);
            return TRUE;
        case TYPE_LIST:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                LRESULT i = SendMessageW(GetDlgItem(dialog, TYPE_LIST), CB_GETCURSEL, 0, 0);
                if (i >= 0 && i < static_cast<LRESULT>(d->filters.size())) d->filter = static_cast<int>(i);
                d->typedPatterns.clear();
                fill(dialog, *d);
            }
            return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

BOOL runFileDialog(LPOPENFILENAMEW ofn, bool save) {
    cdlg::setError(0);
    if (!ofn) {
        cdlg::setError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (ofn->lStructSize != sizeof(OPENFILENAMEW) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400W) {
        cdlg::setError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        cdlg::setError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (!cdlg::usable(ofn->hwndOwner, (ofn->Flags & OFN_ENABLEHOOK) != 0, ofn->lpfnHook != nullptr)) return FALSE;
    FileDialog d;
    d.ofn = ofn;
    d.save = save;
    d.filters = readFilters(*ofn);
    d.filter = std::clamp<int>(static_cast<int>(ofn->nFilterIndex) - 1, 0, static_cast<int>(d.filters.size()) - 1);
    if (ofn->Flags & OFN_ENABLEHOOK) d.hook = cdlg::Hook{ofn->lpfnHook, reinterpret_cast<LPARAM>(ofn)};
    // The first folder: the one asked for, else the initial name's, else the handheld's own.
    std::u16string initial(ofn->lpstrFile, std::find(ofn->lpstrFile, ofn->lpstrFile + ofn->nMaxFile, u'\0'));
    std::u16string name = initial;
    size_t cut = initial.rfind(u'\\');
    if (ofn->lpstrInitialDir && isFolder(ofn->lpstrInitialDir)) d.folder = ofn->lpstrInitialDir;
    else if (cut != std::u16string::npos && isFolder(initial.substr(0, cut ? cut : 1))) d.folder = initial.substr(0, cut ? cut : 1);
    else d.folder = u"\\My Documents";
    if (cut != std::u16string::npos) name = initial.substr(cut + 1);
    WCHAR full[MAX_PATH];
    if (GetFullPathNameW(d.folder.c_str(), MAX_PATH, full, nullptr)) d.folder = full;

    INT_PTR result = cdlg::show(ofn->hwndOwner, ofn->lpstrTitle ? ofn->lpstrTitle : save ? u"Save As" : u"Open",
                                fileProc, &d, reinterpret_cast<LPARAM>(ofn), NAME_BOX, [&](HWND dialog, const RECT& client) {
                                    if (!build(dialog, d, client)) return false;
                                    fill(dialog, d);
                                    bool pattern = name.find_first_of(u"*?") != std::u16string::npos;
                                    SetDlgItemTextW(dialog, NAME_BOX, pattern ? u"" : name.c_str());
                                    return true;
                                });
    if (d.tooSmall) cdlg::setError(FNERR_BUFFERTOOSMALL);
    return result == IDOK ? TRUE : FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW ofn) { return runFileDialog(ofn, false); }
BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW ofn) { return runFileDialog(ofn, true); }

}  // extern "C"
