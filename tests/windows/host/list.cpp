// The host's list, made in a file that includes the list's header alone: on Windows the header
// brings the system's own headers with it.
#include <control/swipelist.h>

#include "host.h"

HWND createHostList(HWND parent, int x, int y, int width, int height) {
    if (!registerSwipeListClass(GetModuleHandleW(nullptr))) return nullptr;
    HWND list = CreateWindowExW(0, SWIPELIST_CLASSNAME, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                x, y, width, height, parent, reinterpret_cast<HMENU>(HOST_LIST_ID),
                                GetModuleHandleW(nullptr), nullptr);
    if (!list) return nullptr;
    SendMessageW(list, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), HOST_ROW_HEIGHT);
    for (int i = 0; i < HOST_ITEMS; ++i) {
        WCHAR text[32];
        wsprintfW(text, L"Item %d", i);
        ListItem item{0, 0, text};
        SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(list, SLM_SETOPTIONS, 0, SLO_NOTIFY | SLO_DESKTOPKEYS);
    return list;
}
