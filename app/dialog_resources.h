// The About box and its wide variant as standard binary dialog templates: the packed header,
// menu, class, caption, font, then each static control aligned to 32 bits.
#pragma once

#include "app/blob_writer.h"
#include "app/resource.h"
#include "platform/winapi.h"

namespace resdata {

constexpr uint16_t ORDINAL = 0xFFFF;       // an ordinal follows instead of a string
constexpr uint16_t STATIC_CLASS = 0x0082;  // the predefined static class
constexpr uint16_t DIALOG_POINT_SIZE = 9;
constexpr DWORD ABOUT_EXSTYLE = WS_EX_CAPTIONOKBTN;
constexpr DWORD ICON_STYLE = WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZEIMAGE;
constexpr DWORD VERSION_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX;
constexpr DWORD LINE_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP;

constexpr const char16_t* ABOUT_CAPTION = u"バージョン情報 navuro";
constexpr const char16_t* ABOUT_FACE = u"MS UI Gothic";
constexpr const char16_t* ABOUT_VERSION = u"navuro Ver. 0.1.2009.1216";
constexpr const char16_t* ABOUT_AUTHOR = u"by the navuro team";

// Position and size in dialog units, which the system converts to pixels from the dialog's font.
// The template stores them as signed 16-bit values, so the casts to uint16_t below keep the bits
// unchanged.
struct DialogUnits {
    int16_t x, y, cx, cy;
};

// Writes the fields in the fixed order of the standard template. The items count must equal the
// number of item calls that follow, since the dialog manager reads exactly that many. The point
// size and face name belong here only because both callers pass DS_SETFONT; without that style
// they would be read as part of the first item.
constexpr void dialogHeader(WordWriter& w, DWORD style, uint16_t items, DialogUnits size) {
    w.dword(style);
    w.dword(ABOUT_EXSTYLE);
    w.word(items);
    w.word(static_cast<uint16_t>(size.x));
    w.word(static_cast<uint16_t>(size.y));
    w.word(static_cast<uint16_t>(size.cx));
    w.word(static_cast<uint16_t>(size.cy));
    w.word(0);  // no menu
    w.word(0);  // the default dialog class
    w.text(ABOUT_CAPTION);
    w.word(DIALOG_POINT_SIZE);
    w.text(ABOUT_FACE);
}

constexpr void itemHeader(WordWriter& w, DWORD style, DialogUnits at, uint16_t id) {
    // Each item has to start on a 32-bit boundary. The author item starts at word 92 and takes 11
    // + 19 + 1 = 31 words, ending at 123, so the date item gets one zero word and starts at 124.
    w.alignDword();
    w.dword(style);
    w.dword(0);
    w.word(static_cast<uint16_t>(at.x));
    w.word(static_cast<uint16_t>(at.y));
    w.word(static_cast<uint16_t>(at.cx));
    w.word(static_cast<uint16_t>(at.cy));
    w.word(id);
    w.word(ORDINAL);
    w.word(STATIC_CLASS);
}

constexpr void iconItem(WordWriter& w, DialogUnits at) {
    itemHeader(w, ICON_STYLE, at, IDC_ABOUT_ICON);
    // An ordinal in place of the title makes the static control load icon group 101 instead of
    // showing text.
    w.word(ORDINAL);
    w.word(IDI_APPICON);
    w.word(0);  // no creation data
}

constexpr void textItem(WordWriter& w, DWORD style, DialogUnits at, uint16_t id,
                        const char16_t* text) {
    itemHeader(w, style, at, id);
    w.text(text);
    w.word(0);  // no creation data
}

constexpr void buildAboutBox(WordWriter& w) {
    dialogHeader(w, WS_POPUP | WS_CAPTION | DS_SETFONT | DS_FIXEDSYS, 4, {0, 0, 156, 129});
    iconItem(w, {12, 12, 21, 20});
    textItem(w, VERSION_STYLE, {12, 36, 72, 8}, IDC_ABOUT_VERSION, ABOUT_VERSION);
    textItem(w, LINE_STYLE, {12, 48, 96, 8}, IDC_ABOUT_AUTHOR, ABOUT_AUTHOR);
    textItem(w, LINE_STYLE, {12, 60, 72, 8}, IDC_ABOUT_DATE, u"create 2009/12/16.");
}

constexpr void buildWideAboutBox(WordWriter& w) {
    dialogHeader(w, WS_POPUP | WS_CAPTION | DS_SETFONT, 4, {0, 0, 210, 129});
    iconItem(w, {12, 12, 21, 20});
    textItem(w, VERSION_STYLE, {48, 12, 68, 8}, IDC_ABOUT_VERSION, ABOUT_VERSION);
    textItem(w, LINE_STYLE, {48, 24, 96, 8}, IDC_ABOUT_AUTHOR, ABOUT_AUTHOR);
    textItem(w, LINE_STYLE, {48, 36, 72, 8}, IDC_ABOUT_DATE, u"create 2009/12/16");
}

// The system expects a DWORD-aligned template, while an array of uint16_t alone guarantees only
// two bytes.
alignas(4) inline constexpr auto ABOUT_BOX = makeWords<buildAboutBox>();
alignas(4) inline constexpr auto WIDE_ABOUT_BOX = makeWords<buildWideAboutBox>();

}  // namespace resdata
