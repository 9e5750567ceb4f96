// What the standard controls share: their record kept in the window's first extra slot, the
// notification to the parent, the colours the parent picks with WM_CTLCOLOR*, and a few
// drawing helpers (discs and the dotted focus rectangle) the drawing calls do not offer.
#pragma once

#include "platform/winapi.h"

#include <string>

namespace controls {

// The control's record, made at WM_CREATE and freed at WM_DESTROY; null outside that span.
constexpr int RECORD_SLOT = 0;
constexpr int RECORD_EXTRA_BYTES = static_cast<int>(sizeof(void*));

template <class Record>
Record* recordOf(HWND hwnd) {
    return reinterpret_cast<Record*>(GetWindowLongW(hwnd, RECORD_SLOT));
}
template <class Record>
void attachRecord(HWND hwnd, Record* record) {
    SetWindowLongW(hwnd, RECORD_SLOT, reinterpret_cast<LONG_PTR>(record));
}

// WM_COMMAND with the control's id and the code, to its parent.
void notifyParent(HWND hwnd, WORD code);

// The brush the parent answers WM_CTLCOLOR* with (its text colours set on dc), or fallback
// when it answers none.
HBRUSH parentBrush(HWND hwnd, HDC dc, UINT ctlColorMessage, HBRUSH fallback);

// The window's text.
std::u16string windowText(HWND hwnd);

// A length given for 96 dpi at the resolution of dc, rounded to the nearest pixel.
int scaled(HDC dc, int px96);

// Fills the disc inscribed in the square box.
void fillDisc(HDC dc, const RECT& box, COLORREF color);
// A rectangle of alternate pixels, the system's focus mark.
void dottedFrame(HDC dc, const RECT& rect, COLORREF color);
// A solid rectangle in color.
void fillColor(HDC dc, const RECT& rect, COLORREF color);

bool registerButtonClass();
bool registerEditClass();

}  // namespace controls
