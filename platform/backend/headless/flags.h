// The device flags: what a program linked with the device's main accepts on its command line
// (the program itself takes none). Parsing only; deciding what to run is the device main's.
#pragma once

#include "platform/backend/headless/spy_filter.h"

#include <string>
#include <vector>

namespace headless {

struct Flags {
    int screenWidth = 240;   // pixels
    int screenHeight = 320;  // pixels
    int dpi = 96;            // dots per inch
    int zoom = 0;            // desktop window zoom; 0: not given (a default by dpi)
    bool headless = false;
    bool virtualClock = false;
    bool help = false;
    bool version = false;  // print the name and the project's version, and end
    std::string replay;    // gesture script
    std::string record;    // animated GIF
    std::string frames;    // directory of PNG frames
    std::string snapshot;  // PNG of the screen at exit
    std::string spy;       // message log
    std::string spyFilter; // --spy-filter's patterns, checked
    SpyFilter spyMessages; // the same, read
    std::string device;    // shared device name
    std::string files;     // the device's own folder (made if its parent exists)
    std::string locale;    // ja-JP or en-US; empty: Japanese
};

// Reads argv[1..]; false with a one-line message in error for an unknown flag, a missing or
// bad value, or a flag given twice.
bool parseFlags(const std::vector<std::string>& args, Flags* out, std::string* error);
// The usage text printed by --help.
std::string flagsUsage(const std::string& program);

// Checks every output path before the run; false with "PATH: problem" in error.
bool checkFlagOutputs(const Flags& flags, std::string* error);

}  // namespace headless
