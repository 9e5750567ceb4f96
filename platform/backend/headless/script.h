// The gesture script: what a replay does, one event a line. The reader turns a script's text
// into primitive steps at device times (a drag becomes its down, moves and up), checking every
// line and value first so that a bad script ends the run before anything happens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

enum class StepKind { Down, Move, Up, RightDown, RightUp, Wheel, Key, Type, Snapshot, Quit, WaitIdle };

// One press of a key: a virtual key with modifiers held around it, or a soft key.
struct KeyPress {
    uint32_t virtualKey = 0;  // 0 for a soft key
    bool shift = false, control = false;
    int softKey = 0;  // 1 left, 2 right
    bool alt = false;
    bool operator==(const KeyPress&) const = default;
};

struct Step {
    StepKind kind;
    uint32_t at;       // script time, ms from the start of the replay
    int x = 0, y = 0;  // screen pixels (Down, Move, Up, RightDown, RightUp, Wheel)
    int notches = 0;   // Wheel: positive away from the user, never 0
    KeyPress key;      // Key
    std::u16string text;  // Type: the characters, UTF-16
    std::string path;  // Snapshot: the PNG to write
    uint32_t limit = 0;  // WaitIdle: the most ms to wait; later steps count from its end
    int line = 0;      // the script line the step came from, 1-based
};

struct Script {
    std::string name;         // the file name, or the built-in script's name, for messages
    std::vector<Step> steps;  // in order of time
    uint32_t length = 0;      // ms: the time of the last step, waits after it included
    bool quits = false;       // the script ends with an explicit quit
};

constexpr uint32_t DRAG_MOVE_INTERVAL_MS = 10;
// How long "wait idle" waits at most when the script gives no limit.
constexpr uint32_t WAIT_IDLE_DEFAULT_MS = 10000;
// Longest text of one type event, in characters: a line of a form, not a document.
constexpr size_t MAX_TYPE_LENGTH = 1000;
// Longest single wait or drag; a script of a day's waits is a typo, not a plan.
constexpr uint32_t MAX_SCRIPT_DURATION_MS = 3600000;
// Most notches of one wheel event either way: a hard spin of a desktop mouse's wheel.
constexpr int MAX_WHEEL_NOTCHES = 20;

// Reads a script's text for a screen of the given size. On failure returns false with
// "NAME:LINE: problem" in error and leaves out untouched.
bool parseScript(std::string_view text, const std::string& name, int screenWidth,
                 int screenHeight, Script* out, std::string* error);
// Reads a script file; an unreadable file is an error naming it.
bool loadScript(const std::string& path, int screenWidth, int screenHeight, Script* out,
                std::string* error);

}  // namespace headless
