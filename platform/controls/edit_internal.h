// The EDIT control's record and what its files share: the text model (edit_text.cpp: clusters,
// replacement under the limit, undo), the view (edit_view.cpp: lines, scrolling, caret, hit
// tests and paint) and the window procedure with its input (edit.cpp).
#pragma once

#include "platform/winapi.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace edit {

constexpr UINT DEFAULT_LIMIT = 32767;        // characters, before EM_LIMITTEXT
constexpr UINT LARGEST_LIMIT = 0x7FFFFFFE;   // characters: EM_LIMITTEXT 0
constexpr WCHAR DEFAULT_PASSWORD_CHAR = u'*';

// One line of the view: text[start, start + length), then breakLength units of line break
// ("\r\n": 2; a wrap inside a long line: 0).
struct Line {
    int start = 0;
    int length = 0;
    int breakLength = 0;
};

enum class Run { None, Typing, Deleting };  // what the last change was, for one undo step

struct EditRecord {
    std::u16string text;
    int anchor = 0;             // the fixed end of the selection, UTF-16 units
    int active = 0;             // the moving end, where the caret is, UTF-16 units
    HFONT font = nullptr;       // from WM_SETFONT; null for the UI font
    UINT limit = DEFAULT_LIMIT; // characters the user may enter
    bool modified = false;
    WCHAR passwordChar = DEFAULT_PASSWORD_CHAR;
    WCHAR pendingHigh = 0;      // the first half of a surrogate pair typed as two WM_CHARs

    bool canUndo = false;       // undoText holds the text before the last change
    std::u16string undoText;
    int undoAnchor = 0, undoActive = 0;
    Run run = Run::None;
    int runEnd = 0;             // the caret at the end of the running change

    std::vector<Line> lines;    // from the last layout
    std::unordered_map<char32_t, int> widths;  // px per character in the font, shown form
    int lineHeight = 1;         // px
    int scrollX = 0;            // px the text is scrolled left
    int firstLine = 0;          // first line shown (multi-line)
    int preferredX = -1;        // px the up and down keys keep to; -1 for none
    bool focused = false;
    bool tracking = false;      // the stylus is selecting
};

EditRecord* recordOf(HWND hwnd);
LONG_PTR styleOf(HWND hwnd);
inline bool isMultiline(HWND hwnd) { return (styleOf(hwnd) & ES_MULTILINE) != 0; }

// ---- text (edit_text.cpp) -------------------------------------------------------------------
bool isHighSurrogate(WCHAR c);
bool isLowSurrogate(WCHAR c);
// The cluster boundary at or before index (never inside a surrogate pair).
int snap(const std::u16string& text, int index);
int nextCluster(const std::u16string& text, int index);
int previousCluster(const std::u16string& text, int index);
int wordLeft(const std::u16string& text, int index);
int wordRight(const std::u16string& text, int index);
int selectionStart(const EditRecord& r);
int selectionEnd(const EditRecord& r);

// Whether a change of this kind, made now, continues the last one (one undo step for a run
// of typing or of deleting at the caret).
bool continuesRun(const EditRecord& r, Run run);
// Replaces the selection with insert, cut to the limit when limited (EN_MAXTEXT reported
// through maxed); the caret lands after it. The text before is kept for EM_UNDO unless the
// change continues the last one.
void replaceSelection(EditRecord& r, std::u16string insert, bool limited, Run run, bool continues,
                      bool* maxed);
// EM_UNDO: swaps the text with the one before the last change.
bool undo(EditRecord& r);
void forgetUndo(EditRecord& r);
// The text a program's insert becomes under ES_UPPERCASE / ES_LOWERCASE, and in a single-line
// control (cut at its first line break).
std::u16string filtered(HWND hwnd, std::u16string text);

// ---- view (edit_view.cpp) -------------------------------------------------------------------
// Lines, caret and scroll after any change of text, selection, size, font or style; repaints.
void refresh(HWND hwnd, EditRecord& r);
// Lays the lines out again without scrolling or repainting.
void layout(HWND hwnd, EditRecord& r);
// The rectangle the text is laid out in, client coordinates.
RECT textRect(HWND hwnd);
int lineOf(const EditRecord& r, int index);
// The character position nearest to a client point.
int hitTest(HWND hwnd, EditRecord& r, int x, int y);
// The position on the line at px x from its start (of the text, before scrolling).
int positionOnLine(HWND hwnd, EditRecord& r, int line, int x);
// px from the line's start to index.
int xOf(HWND hwnd, EditRecord& r, int index);
// Scrolls so that the caret shows and moves the caret there; a scroll the user's key or stylus
// made is told to the parent (EN_HSCROLL, EN_VSCROLL), one a program's message made is not.
void scrollToCaret(HWND hwnd, EditRecord& r);
// Whether this thread is handling a key, character or stylus event of the control.
bool handlingUserInput(HWND hwnd);
void placeCaret(HWND hwnd, EditRecord& r);
// Whether the text fits a control that does not scroll in that direction.
bool fits(HWND hwnd, EditRecord& r);
LRESULT paint(HWND hwnd, EditRecord& r);

}  // namespace edit
