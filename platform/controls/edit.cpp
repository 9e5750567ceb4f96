// The "EDIT" class: single-line and multi-line text entry. Its window procedure and input:
// characters from WM_CHAR (surrogate pairs arriving as two), the caret keys with Shift for
// selection, the stylus pressing and dragging a selection, the clipboard commands, and the
// EM_ messages. Notifications go to the parent as WM_COMMAND EN_ codes.
#include "platform/controls/control_support.h"
#include "platform/controls/edit_internal.h"
#include "platform/dialogs/dlg_internal.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace edit {

EditRecord* recordOf(HWND hwnd) { return controls::recordOf<EditRecord>(hwnd); }
LONG_PTR styleOf(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE); }

namespace {
// The edit control whose key, character or stylus event this thread is handling.
thread_local HWND userInputOf = nullptr;
}  // namespace

bool handlingUserInput(HWND hwnd) { return hwnd && userInputOf == hwnd; }

}  // namespace edit

namespace {

using namespace edit;

bool readOnly(HWND hwnd) { return (styleOf(hwnd) & ES_READONLY) != 0; }
// GetKeyState sets the top bit of its result for a pressed key, which makes it negative.
bool keyHeld(int key) { return GetKeyState(key) < 0; }
// Counts UTF-16 units, so a surrogate pair counts as two. Positions in this control use the same
// unit.
int textLength(const EditRecord& r) { return static_cast<int>(r.text.size()); }

// After a change of the text: laid out, EN_UPDATE before the paint, EN_CHANGE after it. The
// record is not touched after the first notification (the parent may destroy the control).
void changed(HWND hwnd, EditRecord& r) {
    refresh(hwnd, r);
    controls::notifyParent(hwnd, EN_UPDATE);
    UpdateWindow(hwnd);
    controls::notifyParent(hwnd, EN_CHANGE);
}

// Ending the run means that typing after a caret move starts a new undo step instead of joining
// the earlier one.
void selectionChanged(HWND hwnd, EditRecord& r) {
    r.run = Run::None;
    scrollToCaret(hwnd, r);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// A change the user makes: refused in a read-only control, and refused whole when the text
// would no longer fit a control that does not scroll that way.
void userReplace(HWND hwnd, EditRecord& r, const std::u16string& insert, Run run) {
    if (readOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    // A full copy, since the edit alters text, selection and undo state together, and whether the
    // result fits is known only after it is laid out.
    EditRecord before = r;
    bool maxed = false;
    replaceSelection(r, insert, true, run, continuesRun(r, run), &maxed);
    // Compares the text itself: an edit that leaves it as it was, for example at the length limit,
    // sends no EN_UPDATE or EN_CHANGE.
    bool same = r.text == before.text;
    if (!same) {
        layout(hwnd, r);
        if (!fits(hwnd, r)) {
            r = std::move(before);
            layout(hwnd, r);
            MessageBeep(0);
            // A text refused for lack of room is reported like one stopped by the limit, with
            // EN_MAXTEXT.
            maxed = true;
            same = true;
        }
    }
    if (!same) changed(hwnd, r);
    // Uses only the local flag and the window handle, because r may be gone once changed has
    // notified the parent.
    if (maxed) controls::notifyParent(hwnd, EN_MAXTEXT);
}

// ---- clipboard ------------------------------------------------------------------------------

void copy(HWND hwnd, EditRecord& r) {
    int s = selectionStart(r), e = selectionEnd(r);
    // With nothing selected the clipboard keeps its contents, and a password is not put there.
    if (s == e || (styleOf(hwnd) & ES_PASSWORD)) return;
    std::u16string part = r.text.substr(static_cast<size_t>(s), static_cast<size_t>(e - s));
    // The clipboard takes only movable blocks. Three characters need (3 + 1) * 2 = 8 bytes with
    // the terminator.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (part.size() + 1) * sizeof(WCHAR));
    if (!block) return;
    auto* p = static_cast<WCHAR*>(GlobalLock(block));
    part.copy(p, part.size());
    p[part.size()] = 0;
    GlobalUnlock(block);
    if (!OpenClipboard(hwnd)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    // On success the system owns the block and it must not be freed here. Only a refused block is
    // still ours.
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    CloseClipboard();
}

void clearSelection(HWND hwnd, EditRecord& r) {
    if (selectionStart(r) != selectionEnd(r)) userReplace(hwnd, r, u"", Run::None);
}

void cut(HWND hwnd, EditRecord& r) {
    // Checked before the copy, so a read-only control does not half carry out a cut by filling the
    // clipboard.
    if ((styleOf(hwnd) & ES_PASSWORD) || readOnly(hwnd)) return;
    copy(hwnd, r);
    clearSelection(hwnd, r);
}

void paste(HWND hwnd, EditRecord& r) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(hwnd)) return;
    std::u16string text;
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (auto* p = static_cast<const WCHAR*>(GlobalLock(block))) {
        // The block may be larger than its text or lack a terminator, so the loop stops at
        // whichever comes first, the zero or the block's end. The block stays the clipboard's and
        // is only unlocked.
        size_t units = GlobalSize(block) / sizeof(WCHAR);
        for (size_t i = 0; i < units && p[i]; ++i) text.push_back(p[i]);
        GlobalUnlock(block);
    }
    // Closed before the edit, because the edit notifies the parent, whose handler may want the
    // clipboard itself.
    CloseClipboard();
    userReplace(hwnd, r, filtered(hwnd, text), Run::None);
}

// ---- keys and characters --------------------------------------------------------------------

void deleteCluster(HWND hwnd, EditRecord& r, bool forward) {
    if (readOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    if (selectionStart(r) == selectionEnd(r)) {
        // Asked before the anchor moves, while the record still describes a bare caret. Repeated
        // deletions can then join into one undo step.
        bool continues = continuesRun(r, Run::Deleting);
        int other = forward ? nextCluster(r.text, r.active) : previousCluster(r.text, r.active);
        // At either end of the text there is nothing to delete, and the parent is not notified.
        if (other == r.active) return;
        // The cluster is turned into a selection and removed by the same routine as any other. The
        // text only shrinks, so the fit test in userReplace is not needed.
        r.anchor = other;
        bool maxed;
        replaceSelection(r, u"", false, Run::Deleting, continues, &maxed);
        changed(hwnd, r);
        return;
    }
    userReplace(hwnd, r, u"", Run::None);
}

void undoChange(HWND hwnd, EditRecord& r) {
    if (readOnly(hwnd) || !undo(r)) return;
    changed(hwnd, r);
}

LRESULT onChar(HWND hwnd, EditRecord& r, WCHAR c) {
    // Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, C is 3, V is 22.
    constexpr WCHAR CTRL_A = 1, CTRL_C = 3, CTRL_V = 22, CTRL_X = 24, CTRL_Z = 26;
    switch (c) {
    case CTRL_A:
        r.anchor = 0;
        r.active = textLength(r);
        selectionChanged(hwnd, r);
        return 0;
    case CTRL_C: copy(hwnd, r); return 0;
    case CTRL_V: paste(hwnd, r); return 0;
    case CTRL_X: cut(hwnd, r); return 0;
    case CTRL_Z: undoChange(hwnd, r); return 0;
    case VK_BACK: deleteCluster(hwnd, r, false); return 0;
    case VK_RETURN:
        if (isMultiline(hwnd)) userReplace(hwnd, r, u"\r\n", Run::Typing);
        return 0;
    default: break;
    }
    // The remaining control characters, Tab and Escape among them, are dropped and not inserted.
    if (c < u' ') return 0;
    std::u16string typed;
    if (isHighSurrogate(c)) {
        // The first half of a pair waits here. U+1F600 comes as D83D, then DE00, and both go in as
        // one replacement. A second half with no first half waiting is ignored.
        r.pendingHigh = c;
        return 0;
    }
    if (isLowSurrogate(c)) {
        if (!r.pendingHigh) return 0;
        typed = {r.pendingHigh, c};
    } else {
        typed = std::u16string(1, c);
    }
    r.pendingHigh = 0;
    // For a pair, c is the low surrogate, which lies outside '0' to '9', so the pair is refused as
    // well.
    if ((styleOf(hwnd) & ES_NUMBER) && (c < u'0' || c > u'9')) {
        MessageBeep(0);
        return 0;
    }
    userReplace(hwnd, r, filtered(hwnd, typed), Run::Typing);
    return 0;
}

// The first vertical move records the caret's x in preferredX and later ones reuse it. From x 80,
// passing through a short line and on to a long one returns to x 80. Moves past the first or last
// line stay on that line.
int verticalMove(HWND hwnd, EditRecord& r, int lines) {
    int line = lineOf(r, r.active);
    int target = std::clamp(line + lines, 0, static_cast<int>(r.lines.size()) - 1);
    if (r.preferredX < 0) r.preferredX = xOf(hwnd, r, r.active);
    return positionOnLine(hwnd, r, target, r.preferredX);
}

LRESULT onKeyDown(HWND hwnd, EditRecord& r, WPARAM key) {
    bool shift = keyHeld(VK_SHIFT), ctrl = keyHeld(VK_CONTROL);
    bool selected = selectionStart(r) != selectionEnd(r);
    bool multiline = isMultiline(hwnd);
    // Needs at least one laid-out line, even for empty text. The reference is used only before
    // anything lays the text out again.
    const Line& line = r.lines[static_cast<size_t>(lineOf(r, r.active))];
    bool keepsColumn = false;
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow key on a selection only collapses it to the edge on that side
        // and moves no further.
        if (selected && !shift) r.active = selectionStart(r);
        else r.active = ctrl ? wordLeft(r.text, r.active) : previousCluster(r.text, r.active);
        break;
    case VK_RIGHT:
        if (selected && !shift) r.active = selectionEnd(r);
        else r.active = ctrl ? wordRight(r.text, r.active) : nextCluster(r.text, r.active);
        break;
    case VK_UP:
    case VK_DOWN:
        // A single-line control treats Up as Left and Down as Right, with the same Shift and Ctrl
        // behaviour.
        if (!multiline) return onKeyDown(hwnd, r, key == VK_UP ? VK_LEFT : VK_RIGHT);
        r.active = verticalMove(hwnd, r, key == VK_UP ? -1 : 1);
        keepsColumn = true;
        break;
    case VK_HOME: r.active = ctrl || !multiline ? 0 : line.start; break;
    case VK_END: r.active = ctrl || !multiline ? textLength(r) : line.start + line.length; break;
    case VK_DELETE:
        if (shift) cut(hwnd, r);
        else deleteCluster(hwnd, r, true);
        // Returns at once: the edit has done its own repaint and notifications, and the parent may
        // have destroyed the control.
        return 0;
    case VK_INSERT:
        if (ctrl) copy(hwnd, r);
        else if (shift) paste(hwnd, r);
        return 0;
    default: return 0;
    }
    // Without Shift the anchor follows the caret, leaving no selection. With Shift it stays and
    // the selection grows or shrinks.
    if (!shift) r.anchor = r.active;
    // -1 means no remembered column. Any sideways move forgets it, so the next Up or Down starts
    // from the new x.
    if (!keepsColumn) r.preferredX = -1;
    selectionChanged(hwnd, r);
    return 0;
}

// ---- stylus ---------------------------------------------------------------------------------

LRESULT onPress(HWND hwnd, EditRecord& r, int x, int y) {
    // Focus comes first, so the caret exists before the press places it.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    int at = hitTest(hwnd, r, x, y);
    r.active = at;
    // With Shift held the old anchor stays, and the press extends the selection to the touched
    // position.
    if (!keyHeld(VK_SHIFT)) r.anchor = at;
    r.preferredX = -1;
    r.tracking = true;
    SetCapture(hwnd);
    selectionChanged(hwnd, r);
    return 0;
}

LRESULT onMove(HWND hwnd, EditRecord& r, int x, int y) {
    if (!r.tracking) return 0;
    int at = hitTest(hwnd, r, x, y);
    // Moves within the same character position are common in a drag and would otherwise repaint
    // each time.
    if (at == r.active) return 0;
    r.active = at;
    selectionChanged(hwnd, r);
    return 0;
}

LRESULT onRelease(HWND hwnd, EditRecord& r) {
    if (!r.tracking) return 0;
    // Cleared before the capture is released, as ReleaseCapture sends WM_CAPTURECHANGED back to
    // this window.
    r.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

// ---- focus ----------------------------------------------------------------------------------

int caretWidth() { return std::max(1, dlg::scale(1)); }

LRESULT onSetFocus(HWND hwnd, EditRecord& r) {
    r.focused = true;
    // A new caret starts hidden, so ShowCaret must follow. The scroll in between brings its
    // position into view first.
    CreateCaret(hwnd, nullptr, caretWidth(), r.lineHeight);
    scrollToCaret(hwnd, r);
    ShowCaret(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    controls::notifyParent(hwnd, EN_SETFOCUS);
    return 0;
}

LRESULT onKillFocus(HWND hwnd, EditRecord& r) {
    r.focused = false;
    r.tracking = false;
    // The system has one caret for the whole message queue, so it is given up before another
    // window needs it.
    DestroyCaret();
    InvalidateRect(hwnd, nullptr, FALSE);
    controls::notifyParent(hwnd, EN_KILLFOCUS);
    return 0;
}

// ---- messages -------------------------------------------------------------------------------

LRESULT onSetText(HWND hwnd, EditRecord& r, LPCWSTR text) {
    // Null is taken as empty text. The selection, scroll position, waiting surrogate and undo all
    // refer to the old text, so they are reset before the new layout. The length limit is not
    // applied to text set by the program.
    r.text = text ? text : u"";
    r.anchor = r.active = 0;
    r.scrollX = r.firstLine = 0;
    r.pendingHigh = 0;
    r.modified = false;
    forgetUndo(r);
    // A multi-line control reports no change for text a program sets, as the system's does.
    if (isMultiline(hwnd)) refresh(hwnd, r);
    else changed(hwnd, r);
    return TRUE;
}

LRESULT onGetText(const EditRecord& r, WPARAM room, LPWSTR buffer) {
    if (!buffer || room == 0) return 0;
    // room includes the terminator: with room 4, "hello" is returned as "hel" and the result is 3.
    size_t n = std::min<size_t>(r.text.size(), room - 1);
    r.text.copy(buffer, n);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT onGetSel(const EditRecord& r, WPARAM startOut, LPARAM endOut) {
    DWORD s = static_cast<DWORD>(selectionStart(r)), e = static_cast<DWORD>(selectionEnd(r));
    // Either pointer may be null. The pointers receive 32 bits for each end, the return value has
    // 16.
    if (startOut) *reinterpret_cast<DWORD*>(startOut) = s;
    if (endOut) *reinterpret_cast<DWORD*>(endOut) = e;
    return MAKELONG(s, e);
}

LRESULT onSetSel(HWND hwnd, EditRecord& r, WPARAM start, LPARAM end) {
    int n = textLength(r);
    auto s = static_cast<int>(static_cast<INT_PTR>(start)), e = static_cast<int>(end);
    // A start of -1 drops the selection and leaves the caret where it is. Otherwise a negative or
    // too large value means the end of the text, so 0 and -1 select everything.
    if (s == -1) {
        r.anchor = r.active;
    } else {
        if (s < 0 || s > n) s = n;
        if (e < 0 || e > n) e = n;
        r.anchor = snap(r.text, s);
        r.active = snap(r.text, e);
    }
    r.preferredX = -1;
    selectionChanged(hwnd, r);
    return 0;
}

// A program's edit, so neither the read-only style nor the fit test of userReplace stops it. It
// stands as its own undo step, or empties the undo state when undoable is false.
LRESULT onReplaceSel(HWND hwnd, EditRecord& r, BOOL undoable, LPCWSTR text) {
    bool maxed = false;
    replaceSelection(r, filtered(hwnd, text ? text : u""), true, Run::None, false, &maxed);
    if (!undoable) forgetUndo(r);
    changed(hwnd, r);
    if (maxed) controls::notifyParent(hwnd, EN_MAXTEXT);
    return 0;
}

LRESULT onLineIndex(HWND hwnd, EditRecord& r, WPARAM line) {
    auto l = static_cast<int>(static_cast<INT_PTR>(line));
    // -1 asks for the line with the caret. A line that does not exist gives -1 back.
    if (l == -1) l = lineOf(r, r.active);
    if (!isMultiline(hwnd)) return l == 0 ? 0 : -1;
    if (l < 0 || l >= static_cast<int>(r.lines.size())) return -1;
    return r.lines[static_cast<size_t>(l)].start;
}

LRESULT onLineLength(HWND hwnd, EditRecord& r, WPARAM index) {
    // The parameter is a character position, not a line number. It picks the line that holds that
    // character.
    auto i = static_cast<int>(static_cast<INT_PTR>(index));
    if (!isMultiline(hwnd)) return textLength(r);
    if (i == -1) {
        // The characters on the selection's lines that are not selected.
        const Line& first = r.lines[static_cast<size_t>(lineOf(r, selectionStart(r)))];
        const Line& last = r.lines[static_cast<size_t>(lineOf(r, selectionEnd(r)))];
        // On the single line "abcdef" with 2 to 4 selected, this is (2 - 0) + (0 + 6 - 4) = 4.
        return (selectionStart(r) - first.start) + (last.start + last.length - selectionEnd(r));
    }
    if (i < 0 || i > textLength(r)) return 0;
    return r.lines[static_cast<size_t>(lineOf(r, i))].length;
}

LRESULT onLineFromChar(EditRecord& r, WPARAM index) {
    auto i = static_cast<int>(static_cast<INT_PTR>(index));
    // -1 stands for the start of the selection, or the caret when there is none. Positions past
    // the end give the last line.
    if (i == -1) i = selectionStart(r) != selectionEnd(r) ? selectionStart(r) : r.active;
    return lineOf(r, std::clamp(i, 0, textLength(r)));
}

LRESULT onGetLine(HWND hwnd, EditRecord& r, WPARAM line, LPARAM buffer) {
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out) return 0;
    auto l = isMultiline(hwnd) ? static_cast<int>(static_cast<INT_PTR>(line)) : 0;
    if (l < 0 || l >= static_cast<int>(r.lines.size())) return 0;
    // The buffer's first word gives its size in characters; the copy has no terminator.
    WORD room = 0;
    // Must be read before the copy, which overwrites this same word with text.
    std::memcpy(&room, out, sizeof room);
    const Line& at = r.lines[static_cast<size_t>(l)];
    size_t n = std::min<size_t>(room, static_cast<size_t>(at.length));
    r.text.copy(out, n, static_cast<size_t>(at.start));
    return static_cast<LRESULT>(n);
}

void setStyleBit(HWND hwnd, LONG_PTR bit, bool on) {
    LONG_PTR style = styleOf(hwnd);
    LONG_PTR updated = on ? (style | bit) : (style & ~bit);
    // Written only on a real change, because setting the style makes the system send style
    // messages to the window.
    if (updated != style) SetWindowLongW(hwnd, GWL_STYLE, updated);
}

LRESULT onSetPasswordChar(HWND hwnd, EditRecord& r, WCHAR c) {
    if (isMultiline(hwnd)) return 0;
    // Zero only switches the masking off. The last character stays stored and EM_GETPASSWORDCHAR
    // answers 0 through the style bit.
    if (c) r.passwordChar = c;
    setStyleBit(hwnd, ES_PASSWORD, c != 0);
    refresh(hwnd, r);
    return 0;
}

LRESULT onFirstVisibleLine(HWND hwnd, EditRecord& r) {
    if (isMultiline(hwnd)) return r.firstLine;
    // A single-line control has no line to report, so it answers with the character position at
    // the left edge of the scrolled text.
    return positionOnLine(hwnd, r, 0, r.scrollX);
}

LRESULT onSetFont(HWND hwnd, EditRecord& r, HFONT font) {
    r.font = font;
    // The stored widths were measured with the old font. The layout then has to run before the
    // caret is made again, since the caret takes its height from lineHeight.
    r.widths.clear();
    layout(hwnd, r);
    if (r.focused) {
        CreateCaret(hwnd, nullptr, caretWidth(), r.lineHeight);
        ShowCaret(hwnd);
    }
    refresh(hwnd, r);
    return 0;
}

LRESULT onGetDlgCode(HWND hwnd) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Lets Enter reach onChar as a line break instead of pressing the dialog's default button.
    if (isMultiline(hwnd)) code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT onCreate(HWND hwnd, const CREATESTRUCTW* cs) {
    auto* r = new (std::nothrow) EditRecord;
    // Makes the window's creation fail, so no control exists without a record.
    if (!r) return -1;
    if (cs->lpszName) r->text = cs->lpszName;
    controls::attachRecord(hwnd, r);
    refresh(hwnd, *r);
    return 0;
}

LRESULT onDestroy(HWND hwnd, EditRecord* r) {
    if (r->focused) DestroyCaret();
    // Released while the record is still attached, as this sends WM_CAPTURECHANGED to editProc.
    // The slot is then cleared before the delete, so messages that arrive later go to
    // DefWindowProcW and not to freed memory.
    if (GetCapture() == hwnd) ReleaseCapture();
    controls::attachRecord<EditRecord>(hwnd, nullptr);
    delete r;
    return 0;
}

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return onCreate(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam));
    EditRecord* r = recordOf(hwnd);
    if (!r) return DefWindowProcW(hwnd, msg, wParam, lParam);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    // The user's input marks the scrolls it makes as the user's, for EN_HSCROLL and EN_VSCROLL.
    struct UserInput {
        HWND saved = userInputOf;
        explicit UserInput(HWND now) { userInputOf = now; }
        ~UserInput() { userInputOf = saved; }
    };
    bool fromUser = msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
                    msg == WM_MOUSEMOVE || msg == WM_LBUTTONUP;
    UserInput input(fromUser ? hwnd : userInputOf);
    switch (msg) {
    case WM_DESTROY: return onDestroy(hwnd, r);
    case WM_PAINT: return paint(hwnd, *r);
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: refresh(hwnd, *r); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFOCUS: return onSetFocus(hwnd, *r);
    case WM_KILLFOCUS: return onKillFocus(hwnd, *r);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return onPress(hwnd, *r, x, y);
    case WM_MOUSEMOVE: return onMove(hwnd, *r, x, y);
    case WM_LBUTTONUP: return onRelease(hwnd, *r);
    case WM_CAPTURECHANGED: r->tracking = r->tracking && reinterpret_cast<HWND>(lParam) == hwnd; return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, *r, wParam);
    case WM_CHAR: return onChar(hwnd, *r, static_cast<WCHAR>(wParam));
    case WM_GETDLGCODE: return onGetDlgCode(hwnd);
    case WM_SETTEXT: return onSetText(hwnd, *r, text);
    case WM_GETTEXT: return onGetText(*r, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: return textLength(*r);
    case WM_SETFONT: return onSetFont(hwnd, *r, reinterpret_cast<HFONT>(wParam));
    case WM_GETFONT: return reinterpret_cast<LRESULT>(r->font);
    case WM_CUT: cut(hwnd, *r); return 0;
    case WM_COPY: copy(hwnd, *r); return 0;
    case WM_PASTE: paste(hwnd, *r); return 0;
    case WM_CLEAR: if (!readOnly(hwnd)) clearSelection(hwnd, *r); return 0;
    case WM_UNDO:
    case EM_UNDO: {
        bool could = r->canUndo;
        undoChange(hwnd, *r);
        return could;
    }
    case EM_CANUNDO: return r->canUndo;
    case EM_EMPTYUNDOBUFFER: forgetUndo(*r); return 0;
    case EM_GETSEL: return onGetSel(*r, wParam, lParam);
    case EM_SETSEL: return onSetSel(hwnd, *r, wParam, lParam);
    case EM_REPLACESEL: return onReplaceSel(hwnd, *r, static_cast<BOOL>(wParam), text);
    case EM_GETLINECOUNT: return static_cast<LRESULT>(r->lines.size());
    case EM_LINEINDEX: return onLineIndex(hwnd, *r, wParam);
    case EM_LINELENGTH: return onLineLength(hwnd, *r, wParam);
    case EM_LINEFROMCHAR: return onLineFromChar(*r, wParam);
    case EM_GETLINE: return onGetLine(hwnd, *r, wParam, lParam);
    case EM_LIMITTEXT: r->limit = wParam ? static_cast<UINT>(wParam) : LARGEST_LIMIT; return 0;
    case EM_GETLIMITTEXT: return r->limit;
    case EM_SETREADONLY:
        setStyleBit(hwnd, ES_READONLY, wParam != FALSE);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case EM_GETMODIFY: return r->modified;
    case EM_SETMODIFY: r->modified = wParam != FALSE; return 0;
    case EM_SCROLLCARET: scrollToCaret(hwnd, *r); return TRUE;
    case EM_SETPASSWORDCHAR: return onSetPasswordChar(hwnd, *r, static_cast<WCHAR>(wParam));
    case EM_GETPASSWORDCHAR: return (styleOf(hwnd) & ES_PASSWORD) ? r->passwordChar : 0;
    case EM_GETFIRSTVISIBLELINE: return onFirstVisibleLine(hwnd, *r);
    case EM_GETRECT:
        if (lParam) *reinterpret_cast<RECT*>(lParam) = textRect(hwnd);
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

namespace controls {

bool registerEditClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = editProc;
    // Room for the record's pointer. Without these bytes attachRecord would have no slot to store
    // it in.
    wc.cbWndExtra = RECORD_EXTRA_BYTES;
    wc.lpszClassName = u"EDIT";
    return RegisterClassW(&wc) != 0;
}

}  // namespace controls
