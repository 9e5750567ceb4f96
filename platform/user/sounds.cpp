// Sounds on a device with no speaker: MessageBeep, PlaySoundW, sndPlaySoundW and Beep succeed
// as the system's do, make no sound, and say so in the message log (a line of the debugger's
// output). Beep takes its duration, as the system's waits while it sounds.
#include "platform/kernel/kernel_state.h"

#include <string>

namespace {

std::u16string hex(DWORD value) {
    std::u16string out;
    do {
        out.insert(out.begin(), u"0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value);
    return u"0x" + out;
}

std::u16string decimal(DWORD value) {
    std::string ascii = std::to_string(value);
    return std::u16string(ascii.begin(), ascii.end());
}

// A sound's name, when it is one (not a resource's number or a block of memory).
std::u16string nameOf(LPCWSTR sound, DWORD flags) {
    if (!sound) return u"(none)";
    if (IS_INTRESOURCE(sound) || (flags & SND_MEMORY)) return u"(data)";
    return u"\"" + std::u16string(sound) + u"\"";
}

}  // namespace

extern "C" {

BOOL WINAPI MessageBeep(UINT type) {
    kernel::noteCall(u"MessageBeep(" + hex(type) + u"): no sound on this device");
    return TRUE;
}

BOOL WINAPI PlaySoundW(LPCWSTR sound, HMODULE, DWORD flags) {
    kernel::noteCall(u"PlaySound(" + nameOf(sound, flags) + u", " + hex(flags) + u"): no sound on this device");
    return TRUE;
}

BOOL WINAPI sndPlaySoundW(LPCWSTR sound, UINT flags) {
    kernel::noteCall(u"sndPlaySound(" + nameOf(sound, 0) + u", " + hex(flags) + u"): no sound on this device");
    return TRUE;
}

BOOL WINAPI Beep(DWORD frequency, DWORD durationMs) {
    kernel::noteCall(u"Beep(" + decimal(frequency) + u" Hz, " + decimal(durationMs) + u" ms): no sound on this device");
    Sleep(durationMs);
    return TRUE;
}

}  // extern "C"
