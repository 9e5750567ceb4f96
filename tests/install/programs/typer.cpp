// A line of typing: WM_CHAR adds the characters to a buffer, backspace removes one, enter
// takes the line as a command ("upper", "lower", "clear", "bye", whatever their case), and
// the arrow keys move a caret drawn as a bar. Written as for the system; only the include
// line names the device.
#include <platform/winapi.h>

// Runs a one-line text editor in a window, where enter takes the line itself as a command. The
// message loop turns key presses into WM_CHAR for text, backspace and enter, while WM_KEYDOWN
// moves the caret. Both paths change the shared line, caret and status and then invalidate the
// window, and WM_PAINT draws from that state alone. The caret index has to stay between 0 and the
// line's length, because insertion, deletion and measuring all index the line with it.
#define MAX_LINE 64

// The extra element holds the terminator, so a full line is 64 characters.
static TCHAR g_line[MAX_LINE + 1] = TEXT("");
static TCHAR g_status[128] = TEXT("Type a command");
static int g_caret = 0;

static void SetStatus(HWND hwnd, LPCTSTR what, LPCTSTR line)
{
    wsprintf(g_status, TEXT("%s: \"%s\" (%d chars)"), what, line, lstrlen(line));
    OutputDebugString(g_status);
    OutputDebugString(TEXT("\n"));
    InvalidateRect(hwnd, NULL, TRUE);
}

static void RunCommand(HWND hwnd)
{
    TCHAR command[MAX_LINE + 1];
    lstrcpyn(command, g_line, ARRAYSIZE(command));
    if (lstrcmpi(command, TEXT("upper")) == 0) {
        CharUpper(g_line);
        SetStatus(hwnd, TEXT("Upper"), g_line);
    } else if (lstrcmpi(command, TEXT("lower")) == 0) {
        CharLower(g_line);
        SetStatus(hwnd, TEXT("Lower"), g_line);
    } else if (lstrcmpi(command, TEXT("bye")) == 0) {
        DestroyWindow(hwnd);
        return;
    } else {
        // Any other text ends here, an empty line included. The status quotes the copy, and only
        // then is the line emptied.
        TCHAR message[MAX_LINE + 32];
        lstrcpy(message, TEXT("Unknown: "));
        lstrcat(message, command);
        SetStatus(hwnd, TEXT("Cleared"), message);
        g_line[0] = 0;
    }
    // The line may have just been emptied, so the caret goes to the end of what is left, which is
    // then 0.
    g_caret = lstrlen(g_line);
}

static void OnChar(HWND hwnd, TCHAR ch)
{
    int length = lstrlen(g_line);
    if (ch == TEXT('\b')) {
        if (g_caret > 0) {
            // Copies down through the terminator: in "abc" with the caret at 2, c replaces b and
            // the zero replaces the old c, leaving "ac" with the caret at 1.
            for (int i = g_caret - 1; i < length; i++)
                g_line[i] = g_line[i + 1];
            g_caret--;
        }
    } else if (ch == TEXT('\r')) {
        RunCommand(hwnd);
    } else if ((IsCharAlphaNumeric(ch) || ch == TEXT(' ')) && length < MAX_LINE) {
        // Starts at the terminator and works back, so nothing is overwritten before it has moved.
        // At length 63 the terminator lands at index 64, the last element.
        for (int i = length; i >= g_caret; i--)
            g_line[i + 1] = g_line[i];
        g_line[g_caret++] = ch;
    }
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HFONT oldFont = (HFONT)SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    TextOut(hdc, 4, 4, g_line, lstrlen(g_line));
    SIZE before;
    // Measures just the text before the caret, in the font that drew it; at caret 0 the bar stands
    // at x = 4.
    GetTextExtentPoint32(hdc, g_line, g_caret, &before);
    RECT caret = {4 + before.cx, 4, 4 + before.cx + 2, 4 + lineHeight};
    FillRect(hdc, &caret, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SetTextColor(hdc, RGB(0, 0, 160));
    TextOut(hdc, 4, 4 + 2 * lineHeight, g_status, lstrlen(g_status));
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        OnChar(hwnd, (TCHAR)wParam);
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT:
            if (g_caret > 0)
                g_caret--;
            break;
        case VK_RIGHT:
            if (g_caret < lstrlen(g_line))
                g_caret++;
            break;
        case VK_HOME:
            g_caret = 0;
            break;
        case VK_END:
            g_caret = lstrlen(g_line);
            break;
        default:
            // Other keys move nothing; their characters arrive separately as WM_CHAR.
            return 0;
        }
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wc = {0};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = TEXT("Typer");
    if (!RegisterClass(&wc))
        return 1;
    HWND hwnd = CreateWindow(TEXT("Typer"), TEXT("Typer"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, wc.hInstance, NULL);
    if (hwnd == NULL)
        return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
