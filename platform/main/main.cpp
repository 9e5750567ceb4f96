// The device's main: reads the device flags, sets the device up and calls the program's
// WinMain with an empty command line.
#include "platform/device.h"

int main(int argc, char** argv) {
    dev::Config config;
    dev::start(config);
    WCHAR empty[1] = {0};
    int code = WinMain(GetModuleHandleW(nullptr), nullptr, empty, SW_SHOW);
    dev::stop();
    return code;
}
