// The device's main: everything (flags, back end, replays) is in the device itself, so that a
// program that hosts a list of its own gets the same front door by linking this target.
#include "platform/device.h"

int main(int argc, char** argv) { return dev::deviceMain(argc, argv); }
