/* A note-taker: an edit box filling the window, and a window menu built in code (File: New,
   Open, Save As, Exit) whose commands open the common dialogs and keep the note in a file of
   the device's folder, as UTF-8, written and read with CreateFile. It says what it saved and
   what it opened. */
#include <windows.h>
#include <windowsx.h>
#include <commdlg.h>
#include <tchar.h>

/* Edits plain text in a child edit control and moves it to and from UTF-8 files. WndProc sends
   menu commands to OnCommand, which clears the control or calls OpenNote or SaveNote; both ask for
   a path through AskForFile first and report through Say at the end. The control holds the note
   itself, while szFile holds the path shared by both dialogs. OnCreate has to make the control
   before sizing, focus or commands can use it. */
#define IDC_NOTE 1
#define IDM_NEW 10
#define IDM_OPEN 11
#define IDM_SAVEAS 12
#define IDM_EXIT 13
/* Buffer size in characters with the terminator, so 1023 of text. */
#define NOTE_CHARS 1024

static HWND hwndNote;
/* Both the name a dialog proposes and the place where it returns the chosen path, so the last
   choice is proposed next time. */
static TCHAR szFile[MAX_PATH] = _T("note");

/* The format must take its arguments in the order path, count, text; a format may leave out the
   last, as the one for saving does. */
static void Say(LPCTSTR format, LPCTSTR path, int chars, LPCTSTR text)
{
    TCHAR line[NOTE_CHARS + MAX_PATH + 64];
    wsprintf(line, format, path, chars, text);
    OutputDebugString(line);
}

static BOOL AskForFile(HWND hwnd, BOOL save)
{
    OPENFILENAME ofn;
    ZeroMemory(&ofn, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hwnd;
    /* Pairs of label and pattern, each ended by a null. The literal's own terminator adds the
       second null that closes the list. */
    ofn.lpstrFilter = _T("Notes (*.txt)\0*.txt\0All files (*.*)\0*.*\0");
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = _T("txt");
    ofn.Flags = save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST;
    return save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
}

static void SaveNote(HWND hwnd)
{
    TCHAR text[NOTE_CHARS];
    /* One UTF-16 unit becomes at most 3 bytes of UTF-8, and a surrogate pair 4 for its two units,
       so 1024 units fit in 3072 bytes. */
    char bytes[NOTE_CHARS * 3];
    int chars, length;
    DWORD written = 0;
    HANDLE file;
    /* FALSE also means that the user cancelled, so nothing is written or reported. */
    if (!AskForFile(hwnd, TRUE)) return;
    chars = GetWindowText(hwndNote, text, NOTE_CHARS);
    /* The explicit count keeps the terminator out of the file; an empty note gives a length of 0
       and an empty file. */
    length = WideCharToMultiByte(CP_UTF8, 0, text, chars, bytes, sizeof(bytes), NULL, NULL);
    /* CREATE_ALWAYS empties an existing file; the dialog has asked about overwriting by then. */
    file = CreateFile(szFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        MessageBox(hwnd, _T("The note cannot be saved there."), _T("notes"), MB_OK | MB_ICONERROR);
        return;
    }
    WriteFile(file, bytes, (DWORD)length, &written, NULL);
    CloseHandle(file);
    Say(_T("notes: saved %s (%d characters)\n"), szFile, chars, _T(""));
}

static void OpenNote(HWND hwnd)
{
    char bytes[NOTE_CHARS * 3];
    TCHAR text[NOTE_CHARS];
    DWORD read = 0;
    int chars;
    HANDLE file;
    if (!AskForFile(hwnd, FALSE)) return;
    file = CreateFile(szFile, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return;
    ReadFile(file, bytes, sizeof(bytes), &read, NULL);
    CloseHandle(file);
    chars = MultiByteToWideChar(CP_UTF8, 0, bytes, (int)read, text, NOTE_CHARS - 1);
    /* A conversion with an explicit byte count adds no terminator. The limit of NOTE_CHARS - 1
       above keeps this index inside the array. */
    text[chars] = 0;
    SetWindowText(hwndNote, text);
    Say(_T("notes: opened %s (%d characters): %s\n"), szFile, chars, text);
}

static HMENU MakeMenu(void)
{
    HMENU bar = CreateMenu(), file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, IDM_NEW, _T("&New"));
    AppendMenu(file, MF_STRING, IDM_OPEN, _T("&Open..."));
    AppendMenu(file, MF_STRING, IDM_SAVEAS, _T("Save &As..."));
    AppendMenu(file, MF_SEPARATOR, 0, NULL);
    AppendMenu(file, MF_STRING, IDM_EXIT, _T("E&xit"));
    /* With MF_POPUP the id argument carries the submenu's handle. The bar then owns the submenu,
       and the window owns the bar after SetMenu, so both go with the window. */
    AppendMenu(bar, MF_POPUP, (UINT_PTR)file, _T("&File"));
    return bar;
}

static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct)
{
    /* Created with no size; OnSize stretches it over the client area. */
    hwndNote = CreateWindow(_T("EDIT"), _T(""), WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 0,
                            0, hwnd, (HMENU)IDC_NOTE, lpCreateStruct->hInstance, NULL);
    /* FALSE reaches the system as -1 from WM_CREATE, which makes CreateWindow fail and the program
       return 1. */
    return hwndNote != NULL && SetMenu(hwnd, MakeMenu());
}

static void OnSize(HWND hwnd, UINT state, int cx, int cy)
{
    UNREFERENCED_PARAMETER(hwnd);
    UNREFERENCED_PARAMETER(state);
    MoveWindow(hwndNote, 0, 0, cx, cy, TRUE);
}

static void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    UNREFERENCED_PARAMETER(hwndCtl);
    UNREFERENCED_PARAMETER(codeNotify);
    switch (id) {
    case IDM_NEW: SetWindowText(hwndNote, _T("")); break;
    case IDM_OPEN: OpenNote(hwnd); break;
    case IDM_SAVEAS: SaveNote(hwnd); break;
    case IDM_EXIT: DestroyWindow(hwnd); break;
    /* The edit control's own notifications arrive here too, under IDC_NOTE, and are ignored. */
    default: break;
    }
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_SIZE, OnSize);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
    case WM_SETFOCUS:
        /* Passes the keyboard on to the edit control; otherwise typing would go to the frame
           window. */
        SetFocus(hwndNote);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WINAPI _tWinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPTSTR lpCmdLine, _In_ int nCmdShow)
{
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = _T("Notes");
    if (!RegisterClass(&wc)) return 1;
    hwnd = CreateWindow(_T("Notes"), _T("notes"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
