// A host of the swipe list built against the installed package from exactly the README's CMake
// lines: registers the list's class, puts a list of a few items in a top-level window, runs its
// messages and ends with 0 when every step did what the interface promises (a step that fails
// gives its own exit code). Its L"..." literals are WCHAR strings through SwipeList::swipelist.
#include <control/swipelist.h>
#include <platform/winapi.h>

namespace {

constexpr int LIST_ID = 1;
const WCHAR* const HOST_CLASS = L"InstallCheckHost";

LRESULT CALLBACK hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    if (!registerSwipeListClass(instance)) return 10;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = instance;
    wc.lpszClassName = HOST_CLASS;
    if (!RegisterClassW(&wc)) return 11;

    HWND host = CreateWindowExW(0, HOST_CLASS, L"Install check", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!host) return 12;
    RECT client;
    GetClientRect(host, &client);
    HWND list = CreateWindowExW(0, SWIPELIST_CLASSNAME, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                host, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LIST_ID)), instance, nullptr);
    if (!list || GetDlgItem(host, LIST_ID) != list) return 13;

    WCHAR texts[3][8] = {L"one", L"two", L"three"};
    for (auto& text : texts) {
        ListItem item = {0, 0, text};
        if (SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)) != 0) return 14;
    }
    if (SendMessageW(list, SLM_GETCOUNT, 0, 0) != 3) return 15;
    UpdateWindow(host);

    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    DestroyWindow(host);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    if (msg.message != WM_QUIT || IsWindow(list)) return 16;
    return static_cast<int>(msg.wParam);
}
