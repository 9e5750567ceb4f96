// Linked only when the program defines neither WinMain of C linkage nor wWinMain: its entry
// point is then a C++ WinMain with the desktop's byte command line, an overload of the one
// platform/winapi.h declares. Its command line is empty, as the wide one is.
#include "platform/winapi.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int showCmd);

extern "C" int WINAPI wWinMain(HINSTANCE instance, HINSTANCE prevInstance, LPWSTR, int showCmd) {
    static char emptyCommandLine[1] = {0};
    return WinMain(instance, prevInstance, emptyCommandLine, showCmd);
}
