// ChooseFontW: a full-screen dialog of the installed faces, the four styles, the sizes (within
// CF_LIMITSIZE's), with CF_EFFECTS strikeout, underline and the text's colour, and a sample
// drawn in the font as chosen. OK writes the caller's LOGFONTW, point size and font type.
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/engine/font_match.h"

#include <algorithm>

namespace {

// The system's ids of the font dialog's parts.
constexpr int FACE_LIST = 0x0460;   // lst1
constexpr int STYLE_LIST = 0x0461;  // lst2
constexpr int SIZE_LIST = 0x0462;   // lst3
constexpr int STRIKEOUT = 0x0410;   // chx1
constexpr int UNDERLINE = 0x0411;   // chx2
constexpr int COLOUR_LIST = 0x0473; // cmb4
constexpr int SAMPLE = 0x0444;      // stc5
constexpr int FACE_LABEL = 0x0440;
constexpr int STYLE_LABEL = 0x0441;
constexpr int SIZE_LABEL = 0x0442;
constexpr int SAMPLE_HEIGHT = 40;   // px at 96 dpi
constexpr int DROPPED_LIST = 120;   // px at 96 dpi the colour list takes when open
constexpr int POINTS_PER_INCH = 72;
constexpr int DEFAULT_POINTS = 10;

constexpr int SIZES[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
struct Style {
    LPCWSTR name;
    bool bold, italic;
};
constexpr Style STYLES[] = {{u"Regular", false, false}, {u"Italic", false, true}, {u"Bold", true, false}, {u"Bold Italic", true, true}};
struct Colour {
    LPCWSTR name;
    COLORREF value;
};
constexpr Colour COLOURS[] = {
    {u"Black", RGB(0, 0, 0)},      {u"Maroon", RGB(128, 0, 0)},    {u"Green", RGB(0, 128, 0)},  {u"Olive", RGB(128, 128, 0)},
    {u"Navy", RGB(0, 0, 128)},     {u"Purple", RGB(128, 0, 128)},  {u"Teal", RGB(0, 128, 128)}, {u"Gray", RGB(128, 128, 128)},
    {u"Silver", RGB(192, 192, 192)}, {u"Red", RGB(255, 0, 0)},     {u"Lime", RGB(0, 255, 0)},   {u"Yellow", RGB(255, 255, 0)},
    {u"Blue", RGB(0, 0, 255)},     {u"Fuchsia", RGB(255, 0, 255)}, {u"Aqua", RGB(0, 255, 255)}, {u"White", RGB(255, 255, 255)},
};

struct FontDialog {
    CHOOSEFONTW* cf = nullptr;
    std::vector<std::u16string> faces;
    std::vector<int> sizes;  // points
    int face = 0, style = 0, size = 0, colour = 0;
    bool strikeout = false, underline = false;
    HFONT sample = nullptr;
    cdlg::Hook hook;
};

FontDialog* stateOf(HWND dialog) { return reinterpret_cast<FontDialog*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

std::u16string fromUtf8(const std::string& s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(std::max(n, 0)), u'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::u16string upper(std::u16string s) {
    if (!s.empty()) CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
    return s;
}

int dpi() {
    HDC dc = GetDC(nullptr);
    int d = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return d;
}

LOGFONTW chosenFont(const FontDialog& d) {
    LOGFONTW lf = (d.cf->Flags & CF_INITTOLOGFONTSTRUCT) ? *d.cf->lpLogFont : LOGFONTW{};
    lf.lfHeight = -MulDiv(d.sizes[static_cast<size_t>(d.size)], dpi(), POINTS_PER_INCH);
    lf.lfWidth = 0;
    lf.lfWeight = STYLES[d.style].bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = STYLES[d.style].italic ? 1 : 0;
    lf.lfUnderline = d.underline ? 1 : 0;
    lf.lfStrikeOut = d.strikeout ? 1 : 0;
    const std::u16string& face = d.faces[static_cast<size_t>(d.face)];
    size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.data(), n, lf.lfFaceName);
    lf.lfFaceName[n] = 0;
    return lf;
}

void updateSample(HWND dialog, FontDialog& d) {
    LOGFONTW lf = chosenFont(d);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return;
    SendDlgItemMessageW(dialog, SAMPLE, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (d.sample) DeleteObject(d.sample);
    d.sample = font;
}

int selectionOf(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0)); }

void onChange(HWND dialog, FontDialog& d) {
    int face = selectionOf(dialog, FACE_LIST), style = selectionOf(dialog, STYLE_LIST), size = selectionOf(dialog, SIZE_LIST);
    if (face >= 0) d.face = face;
    if (style >= 0) d.style = style;
    if (size >= 0) d.size = size;
    int colour = static_cast<int>(SendDlgItemMessageW(dialog, COLOUR_LIST, CB_GETCURSEL, 0, 0));
    if (colour >= 0) d.colour = colour;
    d.strikeout = IsDlgButtonChecked(dialog, STRIKEOUT) == BST_CHECKED;
    d.underline = IsDlgButtonChecked(dialog, UNDERLINE) == BST_CHECKED;
    updateSample(dialog, d);
}

void onOk(HWND dialog, FontDialog& d) {
    CHOOSEFONTW& cf = *d.cf;
    LOGFONTW lf = chosenFont(d);
    if (!(cf.Flags & CF_EFFECTS)) lf.lfUnderline = lf.lfStrikeOut = 0;
    *cf.lpLogFont = lf;
    cf.iPointSize = d.sizes[static_cast<size_t>(d.size)] * 10;
    if (cf.Flags & CF_EFFECTS) cf.rgbColors = COLOURS[d.colour].value;
    cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (STYLES[d.style].bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                     (STYLES[d.style].italic ? ITALIC_FONTTYPE : 0));
    if ((cf.Flags & CF_USESTYLE) && cf.lpszStyle) lstrcpynW(cf.lpszStyle, STYLES[d.style].name, LF_FACESIZE);
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK fontProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    FontDialog* d = stateOf(dialog);
    if (!d) return FALSE;
    INT_PTR result;
    if (cdlg::hooked(d->hook, dialog, msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_CTLCOLORSTATIC:
        // The sample in the colour chosen.
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != SAMPLE) return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wParam), COLOURS[d->colour].value);
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: onOk(dialog, *d); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case FACE_LIST:
        case STYLE_LIST:
        case SIZE_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) onChange(dialog, *d);
            return TRUE;
        case COLOUR_LIST:
            if (HIWORD(wParam) == CBN_SELCHANGE) onChange(dialog, *d);
            return TRUE;
        case STRIKEOUT:
        case UNDERLINE: onChange(dialog, *d); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

bool build(HWND dialog, FontDialog& d, const RECT& client) {
    DWORD flags = d.cf->Flags;
    int pad = dlg::scale(cdlg::PAD), row = dlg::scale(cdlg::ROW), label = dlg::scale(cdlg::LABEL), w = client.right;
    int buttonsTop = client.bottom - pad - row;
    int sampleTop = buttonsTop - pad - dlg::scale(SAMPLE_HEIGHT);
    int effectsTop = (flags & CF_EFFECTS) ? sampleTop - pad - row : sampleTop;
    // The style and size lists show the four styles whole (a list's rows are as tall as the
    // list makes them); the faces take the rest.
    HWND probe = CreateWindowExW(0, dlg::LISTBOX_CLASS, u"", WS_CHILD, 0, 0, 10, 10, dialog, nullptr, nullptr, nullptr);
    int rowHeight = label;
    if (probe) {
        SendMessageW(probe, WM_SETFONT, reinterpret_cast<WPARAM>(dlg::uiFont()), FALSE);
        rowHeight = static_cast<int>(SendMessageW(probe, LB_GETITEMHEIGHT, 0, 0));
        DestroyWindow(probe);
    }
    int listsH = static_cast<int>(std::size(STYLES)) * rowHeight + 2;
    int listsTop = effectsTop - pad - listsH;
    int faceH = listsTop - label - pad - (pad + label);
    int half = (w - 3 * pad) / 2;
    const DWORD list = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    bool ok = cdlg::control(dialog, dlg::STATIC_CLASS, u"Font:", SS_LEFT, RECT{pad, pad, w - pad, pad + label}, FACE_LABEL) &&
              cdlg::control(dialog, dlg::LISTBOX_CLASS, u"", list, RECT{pad, pad + label, w - pad, pad + label + faceH}, FACE_LIST) &&
              cdlg::control(dialog, dlg::STATIC_CLASS, u"Style:", SS_LEFT, RECT{pad, listsTop - label, pad + half, listsTop}, STYLE_LABEL) &&
              cdlg::control(dialog, dlg::LISTBOX_CLASS, u"", list, RECT{pad, listsTop, pad + half, effectsTop - pad}, STYLE_LIST) &&
              cdlg::control(dialog, dlg::STATIC_CLASS, u"Size:", SS_LEFT, RECT{2 * pad + half, listsTop - label, w - pad, listsTop}, SIZE_LABEL) &&
              cdlg::control(dialog, dlg::LISTBOX_CLASS, u"", list, RECT{2 * pad + half, listsTop, w - pad, effectsTop - pad}, SIZE_LIST) &&
              cdlg::control(dialog, dlg::STATIC_CLASS, u"AaBbYyZz あア亜", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | WS_BORDER,
                            RECT{pad, sampleTop, w - pad, buttonsTop - pad}, SAMPLE);
    if (ok && (flags & CF_EFFECTS)) {
        int third = (w - 4 * pad) / 3;
        ok = cdlg::control(dialog, dlg::BUTTON_CLASS, u"Strikeout", WS_TABSTOP | BS_AUTOCHECKBOX,
                           RECT{pad, effectsTop, pad + third, effectsTop + row}, STRIKEOUT) &&
             cdlg::control(dialog, dlg::BUTTON_CLASS, u"Underline", WS_TABSTOP | BS_AUTOCHECKBOX,
                           RECT{2 * pad + third, effectsTop, 2 * pad + 2 * third, effectsTop + row}, UNDERLINE) &&
             cdlg::control(dialog, u"COMBOBOX", u"", WS_TABSTOP | CBS_DROPDOWNLIST,
                           RECT{3 * pad + 2 * third, effectsTop, w - pad, effectsTop + row + dlg::scale(DROPPED_LIST)}, COLOUR_LIST);
    }
    if (!ok) return false;
    cdlg::okCancel(dialog, client, buttonsTop);
    for (const auto& f : d.faces) SendDlgItemMessageW(dialog, FACE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
    for (const Style& s : STYLES) SendDlgItemMessageW(dialog, STYLE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.name));
    for (int size : d.sizes) {
        WCHAR text[8];
        wsprintfW(text, u"%d", size);
        SendDlgItemMessageW(dialog, SIZE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    for (const Colour& c : COLOURS) SendDlgItemMessageW(dialog, COLOUR_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
    SendDlgItemMessageW(dialog, FACE_LIST, LB_SETCURSEL, static_cast<WPARAM>(d.face), 0);
    SendDlgItemMessageW(dialog, STYLE_LIST, LB_SETCURSEL, static_cast<WPARAM>(d.style), 0);
    SendDlgItemMessageW(dialog, SIZE_LIST, LB_SETCURSEL, static_cast<WPARAM>(d.size), 0);
    SendDlgItemMessageW(dialog, COLOUR_LIST, CB_SETCURSEL, static_cast<WPARAM>(d.colour), 0);
    CheckDlgButton(dialog, STRIKEOUT, d.strikeout ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, UNDERLINE, d.underline ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

// The faces, the sizes and the first choice of each, from the caller's record.
bool prepare(FontDialog& d) {
    const CHOOSEFONTW& cf = *d.cf;
    for (const engine::Family& f : engine::installedFamilies())
        if (!(cf.Flags & CF_FIXEDPITCHONLY) || f.fixedPitch) d.faces.push_back(fromUtf8(f.name));
    std::sort(d.faces.begin(), d.faces.end(), [](const auto& a, const auto& b) { return upper(a) < upper(b); });
    d.faces.erase(std::unique(d.faces.begin(), d.faces.end(), [](const auto& a, const auto& b) { return upper(a) == upper(b); }),
                  d.faces.end());
    for (int s : SIZES)
        if (!(cf.Flags & CF_LIMITSIZE) || (s >= cf.nSizeMin && s <= cf.nSizeMax)) d.sizes.push_back(s);
    if (d.sizes.empty()) d.sizes.push_back(std::max(cf.nSizeMin, 1));
    if (d.faces.empty()) return false;
    int points = DEFAULT_POINTS;
    if (cf.Flags & CF_INITTOLOGFONTSTRUCT) {
        const LOGFONTW& lf = *cf.lpLogFont;
        // A face the caller names is offered even when it is a name the device stands in for.
        std::u16string wanted = lf.lfFaceName;
        if (!wanted.empty()) {
            auto at = std::find_if(d.faces.begin(), d.faces.end(), [&](const auto& f) { return upper(f) == upper(wanted); });
            if (at == d.faces.end())
                at = d.faces.insert(std::upper_bound(d.faces.begin(), d.faces.end(), wanted,
                                                     [](const auto& a, const auto& b) { return upper(a) < upper(b); }),
                                    wanted);
            d.face = static_cast<int>(at - d.faces.begin());
        }
        d.style = (lf.lfWeight >= FW_BOLD - 100 ? 2 : 0) + (lf.lfItalic ? 1 : 0);
        d.strikeout = lf.lfStrikeOut != 0;
        d.underline = lf.lfUnderline != 0;
        int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        if (height) points = MulDiv(height, POINTS_PER_INCH, dpi());
    }
    // The nearest size offered.
    for (size_t i = 0; i < d.sizes.size(); ++i)
        if (std::abs(d.sizes[i] - points) < std::abs(d.sizes[static_cast<size_t>(d.size)] - points)) d.size = static_cast<int>(i);
    for (size_t i = 0; i < std::size(COLOURS); ++i)
        if (COLOURS[i].value == (cf.rgbColors & 0x00FFFFFF)) d.colour = static_cast<int>(i);
    return true;
}

}  // namespace

extern "C" BOOL WINAPI ChooseFontW(LPCHOOSEFONTW cf) {
    cdlg::setError(0);
    if (!cf || cf->lStructSize != sizeof(CHOOSEFONTW)) {
        cdlg::setError(cf ? CDERR_STRUCTSIZE : CDERR_INITIALIZATION);
        return FALSE;
    }
    if (!cf->lpLogFont) {
        cdlg::setError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin) {
        cdlg::setError(CFERR_MAXLESSTHANMIN);
        return FALSE;
    }
    if (!cdlg::usable(cf->hwndOwner, (cf->Flags & CF_ENABLEHOOK) != 0, cf->lpfnHook != nullptr)) return FALSE;
    FontDialog d;
    d.cf = cf;
    if (cf->Flags & CF_ENABLEHOOK) d.hook = cdlg::Hook{cf->lpfnHook, reinterpret_cast<LPARAM>(cf)};
    if (!prepare(d)) {
        cdlg::setError(CFERR_NOFONTS);
        return FALSE;
    }
    INT_PTR result = cdlg::show(cf->hwndOwner, u"Font", fontProc, &d, reinterpret_cast<LPARAM>(cf), FACE_LIST,
                                [&](HWND dialog, const RECT& client) {
                                    if (!build(dialog, d, client)) return false;
                                    updateSample(dialog, d);
                                    return true;
                                });
    if (d.sample) DeleteObject(d.sample);
    return result == IDOK ? TRUE : FALSE;
}
