// The contacts example's shared records: the rows the list shows (people and the section
// headers between them), kept by the program in the list's own order, and the functions its
// files share.
#pragma once

#include "control/swipelist.h"
#include "platform/winapi.h"

#include <string>
#include <vector>

// The program's texts, in the system's wide characters.
using Text = std::basic_string<WCHAR>;

// One row of the list: a section header ("S") or a person. The list holds one item per row,
// in the same order; the program keeps the two in step.
struct Row {
    bool header;             // a section header, else a person
    Text name;     // the header's letter, or the name as written
    Text reading;  // the name in Latin letters, by which the rows are sorted
    Text phone;    // people only
    Text badge;    // the badge's one character: the name's first
    COLORREF badgeColour;    // people only
};

// Item flag of a header row, beside SLIF_OWNHEIGHT; the list keeps the client's bits.
constexpr DWORD ROW_HEADER = 0x100;

// ---- the people (people.cpp) -----------------------------------------------------------------
// PERSON_COUNT people, sorted by reading, with a header before each initial letter.
constexpr int PERSON_COUNT = 10000;
std::vector<Row> makeRows();

// ---- the rows on screen (rows.cpp) -------------------------------------------------------------
// The program's rows, which the draw operation reads by item index.
extern std::vector<Row> rows;
// Row metrics in pixels at the screen's resolution, set by setRowMetrics from the font.
struct RowMetrics {
    LONG line;    // one line of text
    LONG person;  // a person's row: two lines and the padding
    LONG header;  // a section header's row
};
extern RowMetrics metrics;
void setRowMetrics(HWND list, HFONT font);
// SLOT_DRAWITEM: a person as a badge and two lines, a header as a band with its letter.
LONG drawRow(HWND list, UINT msg, WPARAM wParam, DrawItemInfo* info);
// The item of the current press, drawn pressed; -1 for none.
extern LONG pressedRow;
// Fills the list with the rows, headers with their own height.
bool fillList(HWND list);
// Removes row index and, when it was its section's last person, the section's header;
// returns the number of rows removed.
int deleteRow(HWND list, LONG index);
// The section letter of the row at index: its own, or the header's above it.
Text sectionOf(LONG index);
