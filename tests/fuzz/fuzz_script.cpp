// Fuzz target: the gesture script reader over arbitrary text. A script it accepts must be
// one that a replay can run: steps in time order, none after the script's length, points on
// the screen, keys that exist, typed text that is whole UTF-16; a refused one names its line and
// leaves the output untouched.
#include "platform/backend/headless/script.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int SCREEN_W = 240, SCREEN_H = 320;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "script: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    headless::Script script;
    script.name = "untouched";
    std::string error;
    if (!headless::parseScript(text, "fuzz", SCREEN_W, SCREEN_H, &script, &error)) {
        if (script.name != "untouched" || !script.steps.empty()) fail("a refused script changed the output");
        if (error.rfind("fuzz:", 0) != 0) fail("an error that does not name the script");
        return 0;
    }
    uint32_t last = 0;
    for (const headless::Step& s : script.steps) {
        if (s.at < last) fail("steps out of time order");
        last = s.at;
        if (s.at > script.length) fail("a step after the script's length");
        bool pointer = s.kind == headless::StepKind::Down || s.kind == headless::StepKind::Move ||
                       s.kind == headless::StepKind::Up || s.kind == headless::StepKind::RightDown ||
                       s.kind == headless::StepKind::RightUp || s.kind == headless::StepKind::Wheel;
        if (pointer && (s.x < 0 || s.y < 0 || s.x >= SCREEN_W || s.y >= SCREEN_H)) {
            fail("a point off the screen");
        }
        if (s.line < 1) fail("a step without its line");
        if ((s.kind == headless::StepKind::Wheel) !=
            (s.notches != 0 && s.notches >= -headless::MAX_WHEEL_NOTCHES && s.notches <= headless::MAX_WHEEL_NOTCHES))
            fail("wheel notches out of range, or notches on another event");
        if (s.kind == headless::StepKind::Key &&
            (s.key.softKey ? s.key.virtualKey || s.key.shift || s.key.control : !s.key.virtualKey))
            fail("a key that is neither a soft key nor a virtual key");
        if (s.kind == headless::StepKind::Type) {
            if (s.text.empty() || s.text.size() > 2 * headless::MAX_TYPE_LENGTH) fail("typed text of a bad length");
            for (size_t i = 0; i < s.text.size(); ++i) {
                bool high = (s.text[i] & 0xFC00) == 0xD800, low = (s.text[i] & 0xFC00) == 0xDC00;
                bool lowNext = i + 1 < s.text.size() && (s.text[i + 1] & 0xFC00) == 0xDC00;
                if (low || (high && !lowNext)) fail("typed text with a lone surrogate");
                if (high) ++i;
                else if (s.text[i] < 0x20 && s.text[i] != u'\t') fail("typed text with a control character");
            }
        }
    }
    return 0;
}
