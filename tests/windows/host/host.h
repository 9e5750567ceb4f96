// The host program's shared names: its list of HOST_ITEMS rows, made by list.cpp.
#pragma once

constexpr int HOST_LIST_ID = 1;
constexpr int HOST_ITEMS = 100;
constexpr int HOST_ROW_HEIGHT = 20;  // pixels

HWND createHostList(HWND parent, int x, int y, int width, int height);
