// ChooseColorW: a full-screen dialog of 48 basic colours and the caller's 16 custom ones, with
// the red, green and blue of the chosen colour to change and add to the custom colours (shown
// at once with CC_FULLOPEN, behind a button otherwise, never with CC_PREVENTFULLOPEN). Custom
// colours go into the caller's array as they are added, kept whether the dialog ends in OK
// or Cancel, as on the system.
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dlg_internal.h"

#include <algorithm>
#include <array>

namespace {

// The system's ids of the colour dialog's controls.
constexpr int RED_BOX = 706;
constexpr int GREEN_BOX = 707;
constexpr int BLUE_BOX = 708;
constexpr int CURRENT = 709;
constexpr int ADD_CUSTOM = 712;
constexpr int DEFINE = 719;
constexpr int BASIC_GRID = 720;
constexpr int CUSTOM_GRID = 721;
constexpr int BASIC_LABEL = 0x0440;
constexpr int CUSTOM_LABEL = 0x0441;
constexpr int CUSTOM_COUNT = 16;
constexpr int COLUMNS = 8;
constexpr int NUMBER_WIDTH = 36;  // px at 96 dpi of a red, green or blue box

// Eight hues across, each from a pale tint to a deep shade down, and a row of greys.
std::array<COLORREF, 48> basicColours() {
    // Columns of the basic grid at full strength. The grid is filled row by row, so the colour of
    // row r and hue h lands at index r * 8 + h; pure red in row 2 is index 16.
    static const int HUES[COLUMNS][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 192, 0},
                                         {0, 255, 255}, {0, 0, 255},   {128, 0, 255}, {255, 0, 255}};
    // TINT and SHADE are read together, one entry for each row of hues. Rows 0 and 1 only lighten,
    // row 2 is the hue itself, and rows 3 and 4 only darken.
    static const int TINT[5] = {75, 50, 0, 0, 0};        // percent towards white
    static const int SHADE[5] = {100, 100, 100, 66, 33};  // percent of the hue kept
    std::array<COLORREF, 48> out{};
    for (int row = 0; row < 5; ++row)
        for (int h = 0; h < COLUMNS; ++h) {
            int c[3];
            for (int k = 0; k < 3; ++k) {
                // Shade first, then move the result towards 255 by the tint. For red, row 0 keeps
                // 255 and lifts the zeros to 255 * 75 / 100 = 191, giving (255, 191, 191); row 4
                // gives (84, 0, 0).
                int v = HUES[h][k] * SHADE[row] / 100;
                c[k] = v + (255 - v) * TINT[row] / 100;
            }
            out[static_cast<size_t>(row * COLUMNS + h)] = RGB(c[0], c[1], c[2]);
        }
    // The sixth row, indices 40 to 47: 0, 36, 72 and so on up to 255. Multiplying before dividing
    // makes the last grey exact white.
    for (int g = 0; g < COLUMNS; ++g) out[static_cast<size_t>(5 * COLUMNS + g)] = RGB(g * 255 / 7, g * 255 / 7, g * 255 / 7);
    return out;
}

// The state of one open dialog. It is a local of ChooseColorW, reached from the dialog procedure
// through DWLP_USER, so it must outlive the window.
struct ColorDialog {
    CHOOSECOLORW* cc = nullptr;
    std::array<COLORREF, 48> basic = basicColours();
    // The working colour, which reaches the caller's rgbResult only on OK.
    COLORREF current = RGB(0, 0, 0);
    bool full = false;       // the red, green and blue boxes show
    // Set while showColour writes the boxes. Each write raises EN_CHANGE, and without this flag
    // readBoxes would rebuild current from boxes only partly updated: going from black to (255,
    // 128, 0), the red write would reset current to (255, 0, 0) and the 128 would be lost.
    bool settingBoxes = false;
    cdlg::Hook hook;
};

ColorDialog* stateOf(HWND dialog) { return reinterpret_cast<ColorDialog*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

void showColour(HWND dialog, ColorDialog& d) {
    d.settingBoxes = true;
    SetDlgItemInt(dialog, RED_BOX, GetRValue(d.current), FALSE);
    SetDlgItemInt(dialog, GREEN_BOX, GetGValue(d.current), FALSE);
    SetDlgItemInt(dialog, BLUE_BOX, GetBValue(d.current), FALSE);
    d.settingBoxes = false;
    SendDlgItemMessageW(dialog, CURRENT, cdlg::GRID_SETCOLORS, 1, reinterpret_cast<LPARAM>(&d.current));
}

void showFull(HWND dialog, ColorDialog& d, bool full) {
    d.full = full;
    // The ids 100 above the boxes are their letter labels, numbered that way in build().
    for (int id : {RED_BOX, GREEN_BOX, BLUE_BOX, CURRENT, ADD_CUSTOM, RED_BOX + 100, GREEN_BOX + 100, BLUE_BOX + 100})
        if (HWND h = GetDlgItem(dialog, id)) ShowWindow(h, full ? SW_SHOW : SW_HIDE);
    // The button lies over the same row as the boxes, so one is hidden whenever the other shows.
    if (HWND define = GetDlgItem(dialog, DEFINE)) ShowWindow(define, full ? SW_HIDE : SW_SHOW);
}

// The colour the boxes say, each clamped to 0..255.
void readBoxes(HWND dialog, ColorDialog& d) {
    if (d.settingBoxes) return;
    // An empty box reads as 0. Three digits can be typed, so 999 counts as 255, though the box
    // keeps its text.
    auto value = [&](int id) { return std::min<UINT>(GetDlgItemInt(dialog, id, nullptr, FALSE), 255); };
    d.current = RGB(value(RED_BOX), value(GREEN_BOX), value(BLUE_BOX));
    SendDlgItemMessageW(dialog, CURRENT, cdlg::GRID_SETCOLORS, 1, reinterpret_cast<LPARAM>(&d.current));
    // A typed colour is no longer the basic one picked. The custom grid's choice stays, because
    // addCustom uses it as the slot to overwrite.
    SendDlgItemMessageW(dialog, BASIC_GRID, cdlg::GRID_SETCHOICE, static_cast<WPARAM>(-1), 0);
}

void addCustom(HWND dialog, ColorDialog& d) {
    LRESULT at = SendDlgItemMessageW(dialog, CUSTOM_GRID, cdlg::GRID_GETCHOICE, 0, 0);
    // Into the chosen custom slot, else the first that is still white, else the first.
    if (at < 0) {
        at = 0;
        for (int i = 0; i < CUSTOM_COUNT; ++i)
            if (d.cc->lpCustColors[i] == RGB(255, 255, 255)) {
                at = i;
                break;
            }
    }
    d.cc->lpCustColors[at] = d.current;
    SendDlgItemMessageW(dialog, CUSTOM_GRID, cdlg::GRID_SETCOLORS, CUSTOM_COUNT, reinterpret_cast<LPARAM>(d.cc->lpCustColors));
    // Move on to the next slot so that repeated adds fill successive ones instead of replacing the
    // colour just added; after slot 15 comes slot 0.
    SendDlgItemMessageW(dialog, CUSTOM_GRID, cdlg::GRID_SETCHOICE, static_cast<WPARAM>((at + 1) % CUSTOM_COUNT), 0);
}

void onChosen(HWND dialog, ColorDialog& d, int grid) {
    LRESULT i = SendDlgItemMessageW(dialog, grid, cdlg::GRID_GETCHOICE, 0, 0);
    if (i < 0) return;
    d.current = grid == BASIC_GRID ? d.basic[static_cast<size_t>(i)] : d.cc->lpCustColors[i];
    // Clearing the other grid also matters to addCustom: after a basic colour is picked no custom
    // slot is chosen, so the next add looks for a white one.
    SendDlgItemMessageW(dialog, grid == BASIC_GRID ? CUSTOM_GRID : BASIC_GRID, cdlg::GRID_SETCHOICE, static_cast<WPARAM>(-1), 0);
    showColour(dialog, d);
}

INT_PTR CALLBACK colorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    ColorDialog* d = stateOf(dialog);
    // Messages can arrive before the state pointer is stored in the window.
    if (!d) return FALSE;
    INT_PTR result;
    // The caller's hook goes first, and a message it handles gets no further, IDOK and IDCANCEL
    // included.
    if (cdlg::hooked(d->hook, dialog, msg, wParam, lParam, &result)) return result;
    if (msg != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        d->cc->rgbResult = d->current;
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case BASIC_GRID:
    case CUSTOM_GRID:
        if (HIWORD(wParam) == cdlg::GRID_CHOSEN) onChosen(dialog, *d, LOWORD(wParam));
        return TRUE;
    case RED_BOX:
    case GREEN_BOX:
    case BLUE_BOX:
        if (HIWORD(wParam) == EN_CHANGE) readBoxes(dialog, *d);
        return TRUE;
    case ADD_CUSTOM: addCustom(dialog, *d); return TRUE;
    // One way only: nothing in the dialog hides the boxes again.
    case DEFINE: showFull(dialog, *d, true); return TRUE;
    default: return FALSE;
    }
}

// Lays out from both ends: labels and grids from the top, the button row and the mixing row from
// the bottom. The height left between them goes to the grids.
bool build(HWND dialog, ColorDialog& d, const RECT& client) {
    int pad = dlg::scale(cdlg::PAD), row = dlg::scale(cdlg::ROW), label = dlg::scale(cdlg::LABEL), w = client.right;
    int buttonsTop = client.bottom - pad - row, mixTop = buttonsTop - pad - row;
    int gridsTop = pad + label, room = mixTop - pad - gridsTop - label - pad;
    // 48 colours against 16 is 3 to 1, so the heights are split alike: 200 pixels of room give 150
    // and 50.
    int basicH = room * 3 / 4, customH = room - basicH;
    int customLabelTop = gridsTop + basicH + pad, customTop = customLabelTop + label;
    int number = dlg::scale(NUMBER_WIDTH), letter = dlg::scale(12);
    // Creation order is also the Tab order. The chain stops at the first control that fails.
    bool ok = cdlg::control(dialog, dlg::STATIC_CLASS, u"Basic colors:", SS_LEFT, RECT{pad, pad, w - pad, pad + label}, BASIC_LABEL) &&
              cdlg::control(dialog, cdlg::COLOR_GRID_CLASS, u"", WS_TABSTOP, RECT{pad, gridsTop, w - pad, gridsTop + basicH}, BASIC_GRID) &&
              cdlg::control(dialog, dlg::STATIC_CLASS, u"Custom colors:", SS_LEFT,
                            RECT{pad, customLabelTop, w - pad, customLabelTop + label}, CUSTOM_LABEL) &&
              cdlg::control(dialog, cdlg::COLOR_GRID_CLASS, u"", WS_TABSTOP, RECT{pad, customTop, w - pad, customTop + customH},
                            CUSTOM_GRID);
    int x = pad;
    const struct {
        int id;
        LPCWSTR letter;
    } boxes[] = {{RED_BOX, u"R"}, {GREEN_BOX, u"G"}, {BLUE_BOX, u"B"}};
    for (const auto& b : boxes) {
        ok = ok && cdlg::control(dialog, dlg::STATIC_CLASS, b.letter, SS_LEFT, RECT{x, mixTop + 3, x + letter, mixTop + row}, b.id + 100) &&
             cdlg::control(dialog, u"EDIT", u"0", WS_TABSTOP | WS_BORDER | ES_NUMBER, RECT{x + letter, mixTop, x + letter + number, mixTop + row}, b.id);
        if (ok) SendDlgItemMessageW(dialog, b.id, EM_LIMITTEXT, 3, 0);
        x += letter + number + pad;
    }
    // x now stands past the blue box. The swatch is a one-colour grid without WS_TABSTOP, so Tab
    // passes over it.
    ok = ok && cdlg::control(dialog, cdlg::COLOR_GRID_CLASS, u"", 0, RECT{x, mixTop, x + row, mixTop + row}, CURRENT) &&
         cdlg::control(dialog, dlg::BUTTON_CLASS, u"Add", WS_TABSTOP, RECT{x + row + pad, mixTop, w - pad, mixTop + row}, ADD_CUSTOM) &&
         cdlg::control(dialog, dlg::BUTTON_CLASS, u"Define Custom Colors >>", WS_TABSTOP | ((d.cc->Flags & CC_PREVENTFULLOPEN) ? WS_DISABLED : 0),
                       RECT{pad, mixTop, w - pad, mixTop + row}, DEFINE);
    if (!ok) return false;
    cdlg::okCancel(dialog, client, buttonsTop);
    SendDlgItemMessageW(dialog, BASIC_GRID, cdlg::GRID_SETCOLORS, d.basic.size(), reinterpret_cast<LPARAM>(d.basic.data()));
    SendDlgItemMessageW(dialog, CUSTOM_GRID, cdlg::GRID_SETCOLORS, CUSTOM_COUNT, reinterpret_cast<LPARAM>(d.cc->lpCustColors));
    return true;
}

}  // namespace

extern "C" BOOL WINAPI ChooseColorW(LPCHOOSECOLORW cc) {
    cdlg::setError(0);
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLORW)) {
        cdlg::setError(cc ? CDERR_STRUCTSIZE : CDERR_INITIALIZATION);
        return FALSE;
    }
    // The array must hold 16 entries; build, onChosen and addCustom use it without checking again.
    if (!cc->lpCustColors) {
        cdlg::setError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (!cdlg::usable(cc->hwndOwner, (cc->Flags & CC_ENABLEHOOK) != 0, cc->lpfnHook != nullptr)) return FALSE;
    ColorDialog d;
    d.cc = cc;
    // The top byte is dropped because the search of the basic colours compares whole values, and
    // RGB() leaves that byte 0. Without CC_RGBINIT the dialog starts at black, which is basic
    // index 40.
    if (cc->Flags & CC_RGBINIT) d.current = cc->rgbResult & 0x00FFFFFF;
    if (cc->Flags & CC_ENABLEHOOK) d.hook = cdlg::Hook{cc->lpfnHook, reinterpret_cast<LPARAM>(cc)};
    INT_PTR result = cdlg::show(cc->hwndOwner, u"Color", colorProc, &d, reinterpret_cast<LPARAM>(cc), BASIC_GRID,
                                [&](HWND dialog, const RECT& client) {
                                    if (!build(dialog, d, client)) return false;
                                    // The initial colour chosen in a grid that has it.
                                    auto at = std::find(d.basic.begin(), d.basic.end(), d.current);
                                    if (at != d.basic.end())
                                        SendDlgItemMessageW(dialog, BASIC_GRID, cdlg::GRID_SETCHOICE,
                                                            static_cast<WPARAM>(at - d.basic.begin()), 0);
                                    // Comes after the choice is set; settingBoxes keeps these
                                    // writes from clearing it through readBoxes.
                                    showColour(dialog, d);
                                    // CC_PREVENTFULLOPEN wins when both flags are given.
                                    showFull(dialog, d, (cc->Flags & CC_FULLOPEN) && !(cc->Flags & CC_PREVENTFULLOPEN));
                                    return true;
                                });
    return result == IDOK ? TRUE : FALSE;
}
