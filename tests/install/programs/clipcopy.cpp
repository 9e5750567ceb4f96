// A clipboard copier: an edit box and two buttons. "Copy" puts the box's text on the clipboard
// as CF_UNICODETEXT in a GlobalAlloc'd block; "Paste" reads it back (and its CF_TEXT form, in
// the handheld's code page) and appends it to the box. Written in C++ with _tWinMain.
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

namespace {

// Button clicks reach WndProc as WM_COMMAND, and OnCommand passes them to OnCopy or OnPaste, which
// look the edit box up by its id instead of keeping a handle. The program holds no text between
// messages: the box and the clipboard carry it. Both directions go through 128-character stack
// buffers, so text is cut at 127 characters. Each path closes the clipboard it opened before it
// reports through Say to the debugger output.
constexpr int ID_EDIT = 1;
constexpr int ID_COPY = 2;
constexpr int ID_PASTE = 3;

void Say(LPCTSTR format, LPCTSTR text, int a, int b)
{
    TCHAR line[160];
    // _TRUNCATE cuts a line that is too long at 159 characters and still terminates it; a full
    // 127-character paste loses the end of its message this way.
    _sntprintf_s(line, ARRAYSIZE(line), _TRUNCATE, format, text, a, b);
    OutputDebugString(line);
}

BOOL CopyText(HWND hwnd, LPCTSTR text)
{
    size_t length = _tcslen(text);
    // The extra character holds the terminator: "abc" takes 4 TCHARs, and an empty box still gives
    // a block of one. Clipboard data has to be in a GMEM_MOVEABLE block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(TCHAR));
    if (!block)
        return FALSE;
    LPTSTR copy = static_cast<LPTSTR>(GlobalLock(block));
    _tcscpy_s(copy, length + 1, text);
    GlobalUnlock(block);
    if (!OpenClipboard(hwnd)) {
        GlobalFree(block);
        return FALSE;
    }
    // Emptying drops the other formats of the old content and makes hwnd the clipboard's owner, so
    // it has to come between opening and setting.
    EmptyClipboard();
    // On success the system owns the block, and it must not be freed or written here; only a
    // refused block is still ours to free.
    BOOL given = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    if (!given)
        GlobalFree(block);
    return given;
}

void OnCopy(HWND hwnd)
{
    TCHAR text[128];
    Edit_GetText(GetDlgItem(hwnd, ID_EDIT), text, ARRAYSIZE(text));
    if (CopyText(hwnd, text))
        Say(_T("clipcopy: copied \"%s\" (%d characters)\n"), text, (int)_tcslen(text), 0);
}

void OnPaste(HWND hwnd)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(hwnd))
        return;
    TCHAR text[128] = _T("");
    int bytes = 0;
    // The handle belongs to the clipboard: it is unlocked but never freed, and the text is copied
    // out because the handle may not be used after CloseClipboard.
    if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT)) {
        _tcsncpy_s(text, ARRAYSIZE(text), static_cast<LPCTSTR>(GlobalLock(block)), _TRUNCATE);
        GlobalUnlock(block);
    }
    // When only Unicode text was put there, the system makes the CF_TEXT form from it on request.
    if (HGLOBAL narrow = GetClipboardData(CF_TEXT)) {
        bytes = (int)strlen(static_cast<const char*>(GlobalLock(narrow)));
        GlobalUnlock(narrow);
    }
    CloseClipboard();
    HWND edit = GetDlgItem(hwnd, ID_EDIT);
    // With start and end both at the text's length the selection is empty and sits at the end, so
    // the replacement below appends.
    Edit_SetSel(edit, Edit_GetTextLength(edit), Edit_GetTextLength(edit));
    Edit_ReplaceSel(edit, text);
    Say(_T("clipcopy: pasted \"%s\" (%d characters, %d bytes as CF_TEXT)\n"), text, (int)_tcslen(text), bytes);
}

BOOL OnCreate(HWND hwnd, LPCREATESTRUCT cs)
{
    HWND edit = CreateWindowEx(0, _T("EDIT"), _T(""), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                               10, 10, 220, 24, hwnd, (HMENU)(INT_PTR)ID_EDIT, cs->hInstance, nullptr);
    HWND copy = CreateWindow(_T("BUTTON"), _T("Copy"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 44, 100, 26, hwnd,
                             (HMENU)(INT_PTR)ID_COPY, cs->hInstance, nullptr);
    HWND paste = CreateWindow(_T("BUTTON"), _T("Paste"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 130, 44, 100, 26,
                              hwnd, (HMENU)(INT_PTR)ID_PASTE, cs->hInstance, nullptr);
    // HANDLE_MSG turns this FALSE into -1 for WM_CREATE, which makes CreateWindow in _tWinMain
    // return null.
    if (!edit || !copy || !paste)
        return FALSE;
    SetFocus(edit);
    return TRUE;
}

void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    UNREFERENCED_PARAMETER(hwndCtl);
    // The edit box sends its own notifications through WM_COMMAND too; their codes are not
    // BN_CLICKED and stop here.
    if (codeNotify != BN_CLICKED)
        return;
    if (id == ID_COPY)
        OnCopy(hwnd);
    else if (id == ID_PASTE)
        OnPaste(hwnd);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI _tWinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPTSTR lpCmdLine, _In_ int nCmdShow)
{
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    WNDCLASSEX wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = _T("ClipCopy");
    if (!RegisterClassEx(&wc))
        return 1;
    HWND hwnd = CreateWindow(_T("ClipCopy"), _T("Clipboard"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
