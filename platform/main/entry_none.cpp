// Linked only when the program defines no entry point at all: the link then fails once, on a
// symbol whose name says which entry points the device accepts.
#include "platform/winapi.h"

extern "C" int no_entry_point__define_WinMain_with_LPSTR_or_LPWSTR__or_wWinMain__or__tWinMain(void);

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return no_entry_point__define_WinMain_with_LPSTR_or_LPWSTR__or_wWinMain__or__tWinMain();
}
