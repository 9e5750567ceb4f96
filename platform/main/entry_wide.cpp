// Linked only when the program defines no WinMain of C linkage (the handheld's form, or any
// C program's): its entry point is then wWinMain (_tWinMain).
#include "platform/winapi.h"

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPWSTR cmdLine, int showCmd) {
    return wWinMain(instance, prevInstance, cmdLine, showCmd);
}
