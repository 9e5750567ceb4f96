// The device's main: everything (flags, back end, replays) is in the device itself, so that a
// program that hosts a list of its own gets the same front door by linking this target. The
// program's entry point is found among the forms it may have written by the entry_*.cpp
// members of this archive, each linked only when the form before it is missing.
#include "platform/device.h"

int main(int argc, char** argv) { return dev::deviceMain(argc, argv, WinMain); }
