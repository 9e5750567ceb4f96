/* A bitmap viewer: File, Open asks for a .bmp file of the device's folder, which LoadImage
   reads (LR_LOADFROMFILE) and the window shows in the middle of its client area; it says the
   picture's size and the colour of its middle pixel. Its menu is made in code and given to
   CreateWindow. */
#include <windows.h>
#include <windowsx.h>
#include <commdlg.h>
#include <tchar.h>

/* Keeps one picture at a time in a static bitmap handle that the Open command fills and painting
   reads. OpenPicture runs the file dialog, loads the file, swaps it in for the previous bitmap,
   writes one debug line and invalidates the window; the WM_PAINT that follows draws it unscaled. A
   null handle means there is nothing to draw yet, and the last bitmap held is deleted in
   WM_DESTROY. */
#define IDM_OPEN 10
#define IDM_EXIT 11

static HBITMAP hbmPicture;

static void OpenPicture(HWND hwnd)
{
    TCHAR file[MAX_PATH] = _T("");
    TCHAR line[MAX_PATH + 80];
    OPENFILENAME ofn;
    BITMAP bm;
    HDC screen, memory;
    HBITMAP loaded;
    HGDIOBJ old;
    COLORREF middle;
    ZeroMemory(&ofn, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hwnd;
    /* The filter is a label and pattern pair closed by a double null: the written \0 and the
       literal's own terminator. */
    ofn.lpstrFilter = _T("Bitmaps (*.bmp)\0*.bmp\0");
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileName(&ofn)) return;
    /* Zero width and height keep the size stored in the file. */
    loaded = (HBITMAP)LoadImage(NULL, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!loaded) {
        MessageBox(hwnd, _T("That file is not a picture."), _T("bmpview"), MB_OK | MB_ICONWARNING);
        return;
    }
    /* The old bitmap is deleted only once the new one has loaded, so a failed load or a cancelled
       dialog leaves the shown picture in place. */
    if (hbmPicture) DeleteObject(hbmPicture);
    hbmPicture = loaded;
    GetObject(hbmPicture, sizeof(bm), &bm);
    screen = GetDC(NULL);
    memory = CreateCompatibleDC(screen);
    old = SelectObject(memory, hbmPicture);
    middle = GetPixel(memory, bm.bmWidth / 2, bm.bmHeight / 2);
    /* The bitmap must leave this DC before the DC is deleted; a bitmap can be selected into only
       one DC at a time, and OnPaint selects it again. */
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    wsprintf(line, _T("bmpview: %s is %d x %d, its middle #%02X%02X%02X\n"), file, bm.bmWidth, bm.bmHeight,
             GetRValue(middle), GetGValue(middle), GetBValue(middle));
    OutputDebugString(line);
    /* TRUE erases the background, so a smaller picture is not surrounded by remains of a larger
       one. */
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hbmPicture) {
        BITMAP bm;
        RECT rc;
        HDC memory = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(memory, hbmPicture);
        GetObject(hbmPicture, sizeof(bm), &bm);
        GetClientRect(hwnd, &rc);
        /* In a client area 240 wide, a picture 100 wide starts at 70; one 300 wide starts at -30
           and loses 30 pixels on each side. */
        BitBlt(hdc, (rc.right - bm.bmWidth) / 2, (rc.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(hwnd, &ps);
}

static void OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    UNREFERENCED_PARAMETER(hwndCtl);
    UNREFERENCED_PARAMETER(codeNotify);
    if (id == IDM_OPEN) OpenPicture(hwnd);
    if (id == IDM_EXIT) DestroyWindow(hwnd);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
    case WM_DESTROY:
        if (hbmPicture) DeleteObject(hbmPicture);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WINAPI _tWinMain(_In_ HINSTANCE hInstance, _In_opt_ HINSTANCE hPrevInstance, _In_ LPTSTR lpCmdLine, _In_ int nCmdShow)
{
    WNDCLASS wc;
    HMENU bar, file;
    HWND hwnd;
    MSG msg;
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = _T("BmpView");
    if (!RegisterClass(&wc)) return 1;
    bar = CreateMenu();
    file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, IDM_OPEN, _T("&Open..."));
    AppendMenu(file, MF_STRING, IDM_EXIT, _T("E&xit"));
    AppendMenu(bar, MF_POPUP, (UINT_PTR)file, _T("&File"));
    /* The window takes over the menu bar with its popup, and both are destroyed with it. */
    hwnd = CreateWindow(_T("BmpView"), _T("bmpview"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, NULL, bar, hInstance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
