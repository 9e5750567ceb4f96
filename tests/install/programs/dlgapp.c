/* A greeter with its dialog in a resource script: the window's title and texts come from the
   string table, Ctrl+N (or F3) from the accelerator table opens the DIALOGEX that asks for a
   name, a mood and whether to shout, and the window then greets by name. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>
#include "dlgapp.h"

/* Greet fills an ANSWER with defaults and lends it to the modal dialog, whose procedures show it
   and, on OK alone, write the user's choices back into it. The result is formatted into
   g_greeting, the one text that OnPaint draws, and the window is invalidated. _tWinMain loads the
   first greeting before the window exists, so the first paint has something to show. Commands
   arrive through the accelerator table in the message loop and are sorted by id in OnCommand. */
typedef struct {
    TCHAR name[40];
    int mood;   /* index of MOODS */
    BOOL shout;
} ANSWER;

static const LPCTSTR MOODS[] = {_T("calm"), _T("glad"), _T("tired")};
static HINSTANCE g_instance;
static TCHAR g_greeting[128];

static BOOL Ask_OnInitDialog(HWND hwnd, HWND hwndFocus, LPARAM lParam)
{
    const ANSWER* answer = (const ANSWER*)lParam;
    HWND mood = GetDlgItem(hwnd, IDC_MOOD);
    int i;
    UNREFERENCED_PARAMETER(hwndFocus);
    /* Keeps the pointer with the dialog so Ask_OnCommand can reach the same ANSWER. It points into
       Greet's stack frame, which stays alive because DialogBoxParam does not return until the
       dialog ends. */
    SetWindowLongPtr(hwnd, DWLP_USER, lParam);
    /* The list position is later read back as an index of MOODS, so the list has to keep this
       order. */
    for (i = 0; i < (int)ARRAYSIZE(MOODS); i++)
        ComboBox_AddString(mood, MOODS[i]);
    ComboBox_SetCurSel(mood, answer->mood);
    SetDlgItemText(hwnd, IDC_NAME, answer->name);
    CheckDlgButton(hwnd, IDC_SHOUT, answer->shout ? BST_CHECKED : BST_UNCHECKED);
    return TRUE; /* the focus to the first control that takes it */
}

static void Ask_OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    ANSWER* answer = (ANSWER*)GetWindowLongPtr(hwnd, DWLP_USER);
    UNREFERENCED_PARAMETER(hwndCtl);
    UNREFERENCED_PARAMETER(codeNotify);
    switch (id) {
    case IDOK:
        GetDlgItemText(hwnd, IDC_NAME, answer->name, ARRAYSIZE(answer->name));
        answer->shout = IsDlgButtonChecked(hwnd, IDC_SHOUT) == BST_CHECKED;
        /* Gives -1 when nothing is selected; Greet checks for that before it indexes MOODS. */
        answer->mood = ComboBox_GetCurSel(GetDlgItem(hwnd, IDC_MOOD));
        EndDialog(hwnd, IDOK);
        break;
    case IDCANCEL:
        /* The ANSWER is left untouched, and Greet ignores it for any result other than IDOK. */
        EndDialog(hwnd, IDCANCEL);
        break;
    }
}

/* A dialog procedure returns TRUE for messages it handled and FALSE to leave them to the dialog
   manager; it does not call DefWindowProc. */
static INT_PTR CALLBACK AskProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return HANDLE_WM_INITDIALOG(hwnd, wParam, lParam, Ask_OnInitDialog);
    case WM_COMMAND:
        HANDLE_WM_COMMAND(hwnd, wParam, lParam, Ask_OnCommand);
        return TRUE;
    }
    return FALSE;
}

static void Greet(HWND hwnd)
{
    ANSWER answer;
    TCHAR format[64];
    TCHAR line[160];
    /* Each call starts again from "you", "glad" and no shouting; earlier answers are not
       remembered. */
    ZeroMemory(&answer, sizeof(answer));
    _tcscpy_s(answer.name, ARRAYSIZE(answer.name), _T("you"));
    answer.mood = 1;
    /* A dialog that could not be created also gives something other than IDOK and takes this path,
       leaving the old greeting on show. */
    if (DialogBoxParam(g_instance, MAKEINTRESOURCE(IDD_ASK), hwnd, AskProc, (LPARAM)&answer) != IDOK) {
        OutputDebugString(_T("dlgapp: the dialog was cancelled\n"));
        return;
    }
    LoadString(g_instance, IDS_GREETING, format, ARRAYSIZE(format));
    /* The format comes from the string table and has to take two strings, the name first and then
       the mood. */
    _sntprintf(g_greeting, ARRAYSIZE(g_greeting), format, answer.name,
               answer.mood >= 0 ? MOODS[answer.mood] : _T("unknown"));
    /* Done in place before the text is logged, so the debug line and the window show the same
       capitals. */
    if (answer.shout)
        _tcsupr(g_greeting);
    _stprintf(line, _T("dlgapp: %s\n"), g_greeting);
    OutputDebugString(line);
    InvalidateRect(hwnd, NULL, TRUE);
}

/* The note, bytes of a file the script names. */
static void SayNote(HINSTANCE hInstance)
{
    HRSRC found = FindResource(hInstance, MAKEINTRESOURCE(IDR_NOTE), RT_RCDATA);
    const char* bytes = found ? (const char*)LockResource(LoadResource(hInstance, found)) : NULL;
    TCHAR line[128];
    TCHAR text[96];
    /* Resource bytes carry no terminator, so the length comes from the resource's size, cut to 95
       to leave room for one in text. */
    int length = bytes ? (int)min(SizeofResource(hInstance, found), ARRAYSIZE(text) - 1) : 0;
    /* The call returns the number of characters written, which is where the terminator goes. A
       missing note has length 0, the call returns 0, and text becomes empty. */
    text[MultiByteToWideChar(CP_UTF8, 0, bytes ? bytes : "", length, text, ARRAYSIZE(text) - 1)] = 0;
    _stprintf(line, _T("dlgapp: note: %s\n"), text);
    OutputDebugString(line);
}

static void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    UNREFERENCED_PARAMETER(hwndCtl);
    UNREFERENCED_PARAMETER(codeNotify);
    /* Only the id is looked at, so a menu item and an accelerator with the same id would act
       alike. */
    if (id == IDM_ASK)
        Greet(hwnd);
    else if (id == IDM_QUIT)
        DestroyWindow(hwnd);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    InflateRect(&rc, -8, -8);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, g_greeting, -1, &rc, DT_CENTER | DT_WORDBREAK);
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI _tWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wc;
    TCHAR title[32];
    HWND hwnd;
    HACCEL accelerators;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    /* Greet needs this handle later to find the dialog and the format string. */
    g_instance = hInstance;
    if (!LoadString(hInstance, IDS_TITLE, title, ARRAYSIZE(title)) ||
        !LoadString(hInstance, IDS_NOBODY, g_greeting, ARRAYSIZE(g_greeting)))
        return 1;
    accelerators = LoadAccelerators(hInstance, MAKEINTRESOURCE(IDA_MAIN));
    if (!accelerators)
        return 1;
    SayNote(hInstance);

    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = _T("Greeter");
    if (!RegisterClass(&wc))
        return 1;
    hwnd = CreateWindow(_T("Greeter"), title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, NULL, 0, 0)) {
        /* A matching key is sent to the window as WM_COMMAND inside this call, so its message must
           not be dispatched again. While the dialog is open its own loop runs instead, and these
           shortcuts do nothing. */
        if (!TranslateAccelerator(hwnd, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return (int)msg.wParam;
}
