// The EDIT control's text model: characters as clusters (a surrogate pair is never split),
// word steps, the replacement of the selection under the text limit, and the one-step undo
// of the system's edit control (undo of an undo restores the change).
#include "platform/controls/edit_internal.h"

#include <algorithm>

namespace edit {

namespace {

// Edits the record's string in place and touches no window beyond reading its style, so lines,
// scroll and caret are out of date after a change until the view is refreshed. Positions are
// UTF-16 units; the word steps move by the cluster steps, which keep surrogate pairs and CR LF
// whole. replaceSelection and undo share undoText, run and runEnd. The answer of continuesRun has
// to be taken before the change, because the change itself moves runEnd.
bool isSpace(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\x3000'; }

}  // namespace

bool isHighSurrogate(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

int snap(const std::u16string& text, int index) {
    int n = static_cast<int>(text.size());
    if (index <= 0) return 0;
    if (index >= n) return n;
    if (isLowSurrogate(text[static_cast<size_t>(index)]) &&
        isHighSurrogate(text[static_cast<size_t>(index) - 1]))
        return index - 1;
    // A line break is one step too: the caret never stands between its CR and LF.
    if (text[static_cast<size_t>(index)] == u'\n' && text[static_cast<size_t>(index) - 1] == u'\r')
        return index - 1;
    return index;
}

int nextCluster(const std::u16string& text, int index) {
    int n = static_cast<int>(text.size());
    if (index >= n) return n;
    size_t i = static_cast<size_t>(index);
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) return index + 2;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') return index + 2;
    return index + 1;
}

int previousCluster(const std::u16string& text, int index) {
    if (index <= 0) return 0;
    return snap(text, index - 1);
}

// Skips white space leftwards, then goes on to the first character of the word: in "one two " from
// 8 the first loop stops at 6 and the second at 4.
int wordLeft(const std::u16string& text, int index) {
    int i = previousCluster(text, index);
    while (i > 0 && isSpace(text[static_cast<size_t>(i)])) i = previousCluster(text, i);
    while (i > 0 && !isSpace(text[static_cast<size_t>(i) - 1])) i = previousCluster(text, i);
    return i;
}

int wordRight(const std::u16string& text, int index) {
    int n = static_cast<int>(text.size());
    int i = index;
    while (i < n && !isSpace(text[static_cast<size_t>(i)])) i = nextCluster(text, i);
    while (i < n && isSpace(text[static_cast<size_t>(i)])) i = nextCluster(text, i);
    return i;
}

int selectionStart(const EditRecord& r) { return std::min(r.anchor, r.active); }
int selectionEnd(const EditRecord& r) { return std::max(r.anchor, r.active); }

void forgetUndo(EditRecord& r) {
    r.canUndo = false;
    r.undoText.clear();
    // The run has to end too: typing that continued it would skip the snapshot, and canUndo would
    // stay false.
    r.run = Run::None;
}

bool continuesRun(const EditRecord& r, Run run) {
    return run != Run::None && r.run == run && r.anchor == r.active && r.active == r.runEnd;
}

void replaceSelection(EditRecord& r, std::u16string insert, bool limited, Run run, bool continues,
                      bool* maxed) {
    *maxed = false;
    int start = selectionStart(r), end = selectionEnd(r);
    if (limited) {
        // The selected text makes room for the new: with a limit of 5, 5 units of text and 2 of
        // them selected, kept is 3 and room is 2.
        size_t kept = r.text.size() - static_cast<size_t>(end - start);
        size_t room = kept >= r.limit ? 0 : r.limit - kept;
        if (insert.size() > room) {
            *maxed = true;
            // Cutting at a cluster keeps a surrogate pair whole: a pair with room for 1 becomes
            // empty, and the selection and the undo state then stay as they were.
            insert.resize(static_cast<size_t>(snap(insert, static_cast<int>(room))));
            if (insert.empty()) return;
        }
    }
    // A continued run keeps the snapshot of its first change, so one undo takes back the whole
    // run.
    if (!continues) {
        r.canUndo = true;
        r.undoText = r.text;
        r.undoAnchor = r.anchor;
        r.undoActive = r.active;
    }
    r.text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), insert);
    r.anchor = r.active = start + static_cast<int>(insert.size());
    r.run = run;
    r.runEnd = r.active;
    r.modified = true;
}

bool undo(EditRecord& r) {
    if (!r.canUndo) return false;
    std::swap(r.text, r.undoText);
    std::swap(r.anchor, r.undoAnchor);
    std::swap(r.active, r.undoActive);
    // Ending the run makes the next typed character take a fresh snapshot.
    r.run = Run::None;
    r.modified = true;
    return true;
}

std::u16string filtered(HWND hwnd, std::u16string text) {
    LONG_PTR style = styleOf(hwnd);
    if (!(style & ES_MULTILINE)) {
        size_t cut = text.find_first_of(u"\r\n");
        if (cut != std::u16string::npos) text.resize(cut);
    }
    for (char16_t& c : text) {
        // Only ASCII letters change, whose two cases lie 32 apart: 'a' is 97, 'A' is 65.
        if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    }
    return text;
}

}  // namespace edit
