// Scan codes and key names: the keyboard's scan code (and extended bit) each virtual key's
// messages carry in lParam, as a PC keyboard gives them, GetKeyNameTextW's names from them,
// and MapVirtualKeyW between the two and to characters.
#include "platform/user/wm_state.h"

namespace {

struct Key {
    UINT vk;
    WORD scan;
    bool extended;  // bit 24 of lParam: the arrows and editing keys apart from the keypad's
    const char16_t* name;
};

constexpr Key KEYS[] = {
    {VK_ESCAPE, 0x01, false, u"Esc"},      {VK_BACK, 0x0E, false, u"Backspace"}, {VK_TAB, 0x0F, false, u"Tab"},
    {VK_RETURN, 0x1C, false, u"Enter"},    {VK_CONTROL, 0x1D, false, u"Ctrl"},   {VK_SHIFT, 0x2A, false, u"Shift"},
    {VK_MENU, 0x38, false, u"Alt"},        {VK_SPACE, 0x39, false, u"Space"},    {VK_CAPITAL, 0x3A, false, u"Caps Lock"},
    {VK_F1, 0x3B, false, u"F1"},           {VK_F2, 0x3C, false, u"F2"},          {VK_F3, 0x3D, false, u"F3"},
    {VK_F4, 0x3E, false, u"F4"},           {VK_F5, 0x3F, false, u"F5"},          {VK_F6, 0x40, false, u"F6"},
    {VK_F7, 0x41, false, u"F7"},           {VK_F8, 0x42, false, u"F8"},          {VK_F9, 0x43, false, u"F9"},
    {VK_F10, 0x44, false, u"F10"},         {VK_F11, 0x57, false, u"F11"},        {VK_F12, 0x58, false, u"F12"},
    {VK_HOME, 0x47, true, u"Home"},        {VK_UP, 0x48, true, u"Up"},           {VK_PRIOR, 0x49, true, u"Page Up"},
    {VK_LEFT, 0x4B, true, u"Left"},        {VK_RIGHT, 0x4D, true, u"Right"},     {VK_END, 0x4F, true, u"End"},
    {VK_DOWN, 0x50, true, u"Down"},        {VK_NEXT, 0x51, true, u"Page Down"},  {VK_INSERT, 0x52, true, u"Insert"},
    {VK_DELETE, 0x53, true, u"Delete"},
    // The keypad's Enter and the right-hand Ctrl, Alt and Shift: the same virtual keys (the
    // main ones above come first).
    {VK_RETURN, 0x1C, true, u"Num Enter"}, {VK_CONTROL, 0x1D, true, u"Right Ctrl"},
    {VK_MENU, 0x38, true, u"Right Alt"},   {VK_SHIFT, 0x36, false, u"Right Shift"},
};

// The rest of the keypad, which no virtual key of the device reaches, named by scan code (its
// digits have the editing keys' codes without the extended bit).
struct ScanName {
    WORD scan;
    bool extended;
    const char16_t* name;
};

constexpr ScanName KEYPAD_KEYS[] = {
    {0x35, true, u"Num /"}, {0x37, false, u"Num *"},
    {0x4A, false, u"Num -"}, {0x4E, false, u"Num +"}, {0x47, false, u"Num 7"},
    {0x48, false, u"Num 8"}, {0x49, false, u"Num 9"}, {0x4B, false, u"Num 4"},
    {0x4C, false, u"Num 5"}, {0x4D, false, u"Num 6"}, {0x4F, false, u"Num 1"},
    {0x50, false, u"Num 2"}, {0x51, false, u"Num 3"}, {0x52, false, u"Num 0"},
    {0x53, false, u"Num Del"},
};

// GetKeyNameText's "do not care" bit: the left and right keys are named alike.
constexpr LONG NO_LEFT_OR_RIGHT = 1L << 25;

// The letters and digits by the rows of the keyboard.
constexpr const char16_t* LETTER_ROWS[] = {u"QWERTYUIOP", u"ASDFGHJKL", u"ZXCVBNM"};
constexpr WORD LETTER_ROW_SCANS[] = {0x10, 0x1E, 0x2C};
constexpr WORD DIGIT_SCAN_ONE = 0x02;  // 1 to 9, then 0 at 0x0B

}  // namespace

namespace wm {

WORD scanCodeOf(UINT vk, bool* extended) {
    *extended = false;
    for (const Key& k : KEYS)
        if (k.vk == vk) {
            *extended = k.extended;
            return k.scan;
        }
    if (vk >= '1' && vk <= '9') return static_cast<WORD>(DIGIT_SCAN_ONE + (vk - '1'));
    if (vk == '0') return static_cast<WORD>(DIGIT_SCAN_ONE + 9);
    for (size_t row = 0; row < 3; ++row)
        for (size_t i = 0; LETTER_ROWS[row][i]; ++i)
            if (LETTER_ROWS[row][i] == vk) return static_cast<WORD>(LETTER_ROW_SCANS[row] + i);
    return 0;
}

UINT keyOfScanCode(WORD scan, bool extended) {
    for (const Key& k : KEYS)
        if (k.scan == scan && k.extended == extended) return k.vk;
    // The keypad's keys are the editing keys of the same scan codes (MapVirtualKey does not
    // tell them apart).
    for (const Key& k : KEYS)
        if (k.scan == scan) return k.vk;
    if (extended) return 0;
    if (scan >= DIGIT_SCAN_ONE && scan < DIGIT_SCAN_ONE + 9) return '1' + (scan - DIGIT_SCAN_ONE);
    if (scan == DIGIT_SCAN_ONE + 9) return '0';
    for (size_t row = 0; row < 3; ++row)
        for (size_t i = 0; LETTER_ROWS[row][i]; ++i)
            if (LETTER_ROW_SCANS[row] + i == scan) return LETTER_ROWS[row][i];
    return 0;
}

}  // namespace wm

extern "C" {

int WINAPI GetKeyNameTextW(LONG lParam, LPWSTR name, int size) {
    if (!name || size <= 0) return 0;
    WORD scan = static_cast<WORD>((static_cast<DWORD>(lParam) >> 16) & 0xFF);
    bool extended = (lParam >> 24) & 1;
    if (lParam & NO_LEFT_OR_RIGHT) {
        if (scan == 0x1D || scan == 0x38) extended = false;
        if (scan == 0x36) scan = 0x2A;
    }
    std::u16string text;
    for (const ScanName& k : KEYPAD_KEYS)
        if (k.scan == scan && k.extended == extended) text = k.name;
    for (const Key& k : KEYS)
        if (text.empty() && k.scan == scan && k.extended == extended) text = k.name;
    if (UINT vk = extended ? 0 : wm::keyOfScanCode(scan, false); text.empty() && vk)
        text = std::u16string(1, static_cast<char16_t>(vk));
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.data(), n, name);
    name[n] = 0;
    return static_cast<int>(n);
}

UINT WINAPI MapVirtualKeyW(UINT code, UINT mapType) {
    bool extended;
    switch (mapType) {
    case MAPVK_VK_TO_VSC: return wm::scanCodeOf(code, &extended);
    case MAPVK_VSC_TO_VK: return code > 0xFF ? 0 : wm::keyOfScanCode(static_cast<WORD>(code), false);
    case MAPVK_VK_TO_CHAR:
        if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
        if (code == VK_SPACE || code == VK_TAB || code == VK_RETURN || code == VK_BACK || code == VK_ESCAPE) return code;
        return 0;
    default: return 0;
    }
}

}  // extern "C"
