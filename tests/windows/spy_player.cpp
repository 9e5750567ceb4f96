// Linked into a device program built for Windows, this gives it two of the device's flags
// through the environment, so that its run under Wine can be compared with its run on the
// device: SWIPELIST_SPY=FILE logs every message its own windows receive (windows it creates
// with its own instance, not the system's controls), one line each ("P" for one dispatched
// from the queue, "S" for one sent; window, message number, wParam, lParam);
// SWIPELIST_REPLAY=FILE plays a gesture script with real input (SendInput), each event once the
// program is idle.
// The script's screen points are the device's: SWIPELIST_DEVICE_WINDOW=X,Y,W,H,KIND gives the
// client origin and size of the program's first window there (KIND "dialog" when it is a
// dialog, whose layout is in dialog units and so scales with the font).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD QUIET_MS = 100;        // a program that handled nothing for this long is idle
constexpr DWORD IDLE_LIMIT_MS = 2000;  // a program with a fast timer is never quiet: go on
constexpr DWORD DRAG_STEP_MS = 10;     // as the device's drag: a move every 10 ms
constexpr DWORD CLOSE_REPEAT_MS = 300;
constexpr int CLOSE_TRIES = 30;

// ---- the program's first window, on the device and here ---------------------------------------

struct Mapping {
    POINT deviceOrigin;   // the first window's client origin on the device, screen pixels
    SIZE deviceSize;      // its client size there
    bool dialog;
    POINT origin;         // the same window's client origin here
    SIZE size;
};
Mapping mapping{};

// ---- the spy ---------------------------------------------------------------------------------

struct Spied {
    WNDPROC original;
    std::string name;  // class, and #id for a child
};

std::mutex spyLock;
std::map<HWND, Spied> spied;
FILE* spyFile = nullptr;
std::atomic<unsigned long> activity{0};
std::atomic<HWND> firstWindow{nullptr};
std::atomic<bool> logPaused{false};  // the player's own resize of the first window
DWORD mainThread = 0;
MSG lastRetrieved{};
bool retrievedPending = false;

// The system's controls are the system's; the comparison is of the program's own windows.
bool systemClass(const char* name) {
    static const char* const CLASSES[] = {"Button", "Edit", "Static", "ListBox", "ComboBox",
                                          "ScrollBar", "ComboLBox", "#32768"};
    for (const char* c : CLASSES) {
        if (lstrcmpiA(name, c) == 0) return true;
    }
    return false;
}

// The first window is made with the client size it has on the device, so that what the
// program lays out from its client size lies where the script's points are: its creation's
// WM_GETMINMAXINFO caps the default size at that window size (a dialog's size comes from its
// template instead, and its points are scaled).
std::atomic<bool> fitting{false};

SIZE deviceFrame(HWND window) {
    RECT frame{0, 0, mapping.deviceSize.cx, mapping.deviceSize.cy};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), GetMenu(window) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void fitToDevice(HWND window, MINMAXINFO* info) {
    if (mapping.dialog || mapping.deviceSize.cx <= 0 || mapping.deviceSize.cy <= 0) return;
    const SIZE frame = deviceFrame(window);
    info->ptMaxTrackSize.x = std::min(info->ptMaxTrackSize.x, frame.cx);
    info->ptMaxTrackSize.y = std::min(info->ptMaxTrackSize.y, frame.cy);
}

LRESULT CALLBACK spyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Spied rec;
    bool log = !logPaused.load();
    {
        std::lock_guard<std::mutex> hold(spyLock);
        rec = spied[window];
        const bool posted = retrievedPending && lastRetrieved.hwnd == window && lastRetrieved.message == message &&
                            lastRetrieved.wParam == wParam && lastRetrieved.lParam == lParam;
        if (posted) retrievedPending = false;
        if (log) {
            std::fprintf(spyFile, "%c %s 0x%04x 0x%llx 0x%llx\n", posted ? 'P' : 'S', rec.name.c_str(), message,
                         static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam));
            std::fflush(spyFile);
        }
    }
    ++activity;
    const LRESULT result = CallWindowProcW(rec.original, window, message, wParam, lParam);
    if (message == WM_GETMINMAXINFO && window == firstWindow.load() && fitting.exchange(false)) {
        fitToDevice(window, reinterpret_cast<MINMAXINFO*>(lParam));
    }
    if (message == WM_NCDESTROY) {
        std::lock_guard<std::mutex> hold(spyLock);
        spied.erase(window);
    }
    return result;
}

LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        char cls[128] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (cs->hInstance == GetModuleHandleW(nullptr) && !systemClass(cls)) {
            std::string name = cls;
            if (cs->style & WS_CHILD) name += "#" + std::to_string(reinterpret_cast<UINT_PTR>(cs->hMenu));
            if (spyFile) {
                std::lock_guard<std::mutex> hold(spyLock);
                Spied& rec = spied[window];
                rec.name = name;
                rec.original = reinterpret_cast<WNDPROC>(
                    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spyProc)));
            }
            HWND none = nullptr;
            if (!(cs->style & WS_CHILD) && firstWindow.compare_exchange_strong(none, window)) fitting = true;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK watchRetrieval(int code, WPARAM removal, LPARAM lParam) {
    if (code == HC_ACTION && removal == PM_REMOVE) {
        std::lock_guard<std::mutex> hold(spyLock);
        lastRetrieved = *reinterpret_cast<MSG*>(lParam);
        retrievedPending = true;
    }
    ++activity;
    return CallNextHookEx(nullptr, code, removal, lParam);
}

// ---- the player ------------------------------------------------------------------------------

POINT mapped(int x, int y) {
    double dx = x - mapping.deviceOrigin.x, dy = y - mapping.deviceOrigin.y;
    if (mapping.dialog && mapping.deviceSize.cx > 0 && mapping.deviceSize.cy > 0) {
        dx = dx * mapping.size.cx / mapping.deviceSize.cx;
        dy = dy * mapping.size.cy / mapping.deviceSize.cy;
    }
    return POINT{mapping.origin.x + static_cast<LONG>(dx), mapping.origin.y + static_cast<LONG>(dy)};
}

void waitIdle() {
    const DWORD start = GetTickCount();
    unsigned long seen = activity.load();
    DWORD quietSince = start;
    while (GetTickCount() - start < IDLE_LIMIT_MS) {
        Sleep(10);
        const unsigned long now = activity.load();
        if (now != seen) {
            seen = now;
            quietSince = GetTickCount();
        } else if (GetTickCount() - quietSince >= QUIET_MS) {
            return;
        }
    }
}

void sendMouse(DWORD flags, int x, int y, int wheel = 0) {
    const POINT p = mapped(x, y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = static_cast<LONG>((static_cast<long long>(p.x) * 65536 + cx - 1) / cx);
    in.mi.dy = static_cast<LONG>((static_cast<long long>(p.y) * 65536 + cy - 1) / cy);
    in.mi.mouseData = static_cast<DWORD>(wheel);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

void sendKey(WORD vk, bool release, WCHAR unicode = 0) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = unicode ? 0 : vk;
    in.ki.wScan = unicode;
    in.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (unicode ? KEYEVENTF_UNICODE : 0);
    SendInput(1, &in, sizeof in);
}

// The script's key names as virtual keys; a desktop has no soft keys, so they are the keys a
// message box or dialog answers on a desktop (the first is its default button).
WORD keyCode(const std::string& name) {
    static const std::map<std::string, WORD> KEYS = {
        {"tab", VK_TAB},       {"enter", VK_RETURN},   {"escape", VK_ESCAPE}, {"back", VK_BACK},
        {"space", VK_SPACE},   {"delete", VK_DELETE},  {"left", VK_LEFT},     {"right", VK_RIGHT},
        {"up", VK_UP},         {"down", VK_DOWN},      {"home", VK_HOME},     {"end", VK_END},
        {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT},  {"softkey1", VK_RETURN}, {"softkey2", VK_ESCAPE},
        {"alt", VK_MENU}};
    auto found = KEYS.find(name);
    if (found != KEYS.end()) return found->second;
    if (name.size() >= 2 && name[0] == 'f' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24) return static_cast<WORD>(VK_F1 + n - 1);
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<WORD>(toupper(name[0]));
    return 0;
}

void pressKey(std::string name) {
    // The modifiers before the key, in any order (ctrl+shift+left, alt+f), held around it.
    static const std::pair<const char*, WORD> MODIFIERS[] = {{"shift+", VK_SHIFT}, {"ctrl+", VK_CONTROL},
                                                             {"alt+", VK_MENU}};
    std::vector<WORD> held;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, vk] : MODIFIERS) {
            if (name.rfind(prefix, 0) == 0 && name.size() > strlen(prefix)) {
                held.push_back(vk);
                name = name.substr(strlen(prefix));
                more = true;
            }
        }
    }
    for (WORD m : held) sendKey(m, false);
    const WORD vk = keyCode(name);
    sendKey(vk, false);
    sendKey(vk, true);
    for (auto m = held.rbegin(); m != held.rend(); ++m) sendKey(*m, true);
}

void typeText(const std::string& utf8) {
    std::wstring text(utf8.size() + 1, L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), static_cast<int>(text.size())) - 1);
    for (WCHAR c : text) {
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L' ' || c == L'\t';
        const bool capital = c >= L'A' && c <= L'Z';
        if (letter || capital) {
            const WORD vk = c == L' ' ? VK_SPACE : c == L'\t' ? VK_TAB : static_cast<WORD>(towupper(c));
            if (capital) sendKey(VK_SHIFT, false);
            sendKey(vk, false);
            sendKey(vk, true);
            if (capital) sendKey(VK_SHIFT, true);
        } else {
            sendKey(0, false, c);
            sendKey(0, true, c);
        }
    }
}

HWND activeWindow() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(mainThread, &info) && info.hwndActive) return info.hwndActive;
    return firstWindow.load();
}

void play(const std::string& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string event;
        words >> event;
        if (event.empty() || event[0] == '#') continue;
        int a = 0, b = 0, c = 0, d = 0, e = 0;
        if (event == "wait") {
            words >> a;
            Sleep(static_cast<DWORD>(a));
            continue;
        }
        if (event == "type") {
            typeText(line.size() > 5 ? line.substr(5) : "");
        } else if (event == "key") {
            words >> line;
            pressKey(line);
        } else if (event == "quit") {
            PostMessageW(activeWindow(), WM_CLOSE, 0, 0);
            return;
        } else if (event == "drag") {
            words >> a >> b >> c >> d >> e;
            sendMouse(MOUSEEVENTF_LEFTDOWN, a, b);
            const int steps = e / static_cast<int>(DRAG_STEP_MS);
            for (int i = 1; i <= steps; ++i) {
                Sleep(DRAG_STEP_MS);
                sendMouse(0, a + (c - a) * i / steps, b + (d - b) * i / steps);
            }
            sendMouse(MOUSEEVENTF_LEFTUP, c, d);
        } else if (event == "wheel") {
            words >> a >> b >> c;
            sendMouse(MOUSEEVENTF_WHEEL, a, b, c * WHEEL_DELTA);
        } else if (event != "snapshot") {
            words >> a >> b;
            static const std::map<std::string, std::vector<DWORD>> POINTER = {
                {"down", {MOUSEEVENTF_LEFTDOWN}}, {"up", {MOUSEEVENTF_LEFTUP}}, {"move", {0}},
                {"tap", {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}},
                {"rdown", {MOUSEEVENTF_RIGHTDOWN}}, {"rup", {MOUSEEVENTF_RIGHTUP}},
                {"rtap", {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}}};
            auto found = POINTER.find(event);
            if (found != POINTER.end()) {
                for (DWORD flags : found->second) sendMouse(flags, a, b);
            }
        }
        waitIdle();
    }
}

DWORD WINAPI player(LPVOID) {
    const char* script = std::getenv("SWIPELIST_REPLAY");
    while (!firstWindow.load() || !IsWindowVisible(firstWindow.load())) Sleep(10);
    waitIdle();
    HWND first = firstWindow.load();
    // A program that sized its window itself is given the device's size now; the resize's
    // messages are the player's, and are not logged.
    RECT client{};
    GetClientRect(first, &client);
    if (!mapping.dialog && mapping.deviceSize.cx > 0 &&
        (client.right != mapping.deviceSize.cx || client.bottom != mapping.deviceSize.cy)) {
        const SIZE frame = deviceFrame(first);
        logPaused = true;
        SetWindowPos(first, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        logPaused = false;
        waitIdle();
    }
    GetClientRect(first, &client);
    ClientToScreen(first, &mapping.origin);
    mapping.size = SIZE{client.right, client.bottom};
    play(script);
    // A script without quit ends the program once it is idle, as on the device.
    waitIdle();
    for (int i = 0; i < CLOSE_TRIES; ++i) {
        PostMessageW(activeWindow(), WM_CLOSE, 0, 0);
        Sleep(CLOSE_REPEAT_MS);
    }
    return 0;
}

// Before WinMain, on the program's own thread: the hooks, then the player.
struct Start {
    Start() {
        mainThread = GetCurrentThreadId();
        if (const char* place = std::getenv("SWIPELIST_DEVICE_WINDOW")) {
            char kind[16] = {};
            std::sscanf(place, "%ld,%ld,%ld,%ld,%15s", &mapping.deviceOrigin.x, &mapping.deviceOrigin.y,
                        &mapping.deviceSize.cx, &mapping.deviceSize.cy, kind);
            mapping.dialog = lstrcmpA(kind, "dialog") == 0;
        }
        if (const char* path = std::getenv("SWIPELIST_SPY")) spyFile = std::fopen(path, "w");
        SetWindowsHookExW(WH_CBT, watchCreation, nullptr, mainThread);
        SetWindowsHookExW(WH_GETMESSAGE, watchRetrieval, nullptr, mainThread);
        if (std::getenv("SWIPELIST_REPLAY")) CloseHandle(CreateThread(nullptr, 0, player, nullptr, 0, nullptr));
    }
} start;

}  // namespace
