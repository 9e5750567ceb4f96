// Resources for the shell's tests, written in the handheld's binary layouts: a string table,
// an accelerator table, an icon group with two images, a menu, the menu bar's data and a
// dialog template. They register once per process, as a program's table does.
#pragma once

#include "platform/winapi.h"
#include "tests/support/device_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shelltest {

constexpr UINT IDM_OK = 40000, IDM_MENU = 40001, IDM_LOOP = 40002, IDM_ABOUT = 40003;
constexpr int IDI_ICON = 101, IDR_BAR = 102, IDD_BOX = 105;
constexpr int ICON_RED_AT = 4;  // the 32-px image is red but for a transparent 4-px border

// Little-endian bytes of a resource.
struct Blob {
    std::vector<uint8_t> bytes;
    Blob& w16(unsigned v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    Blob& w32(uint32_t v) { return w16(v & 0xFFFF).w16(v >> 16); }
    Blob& str(const std::u16string& s) {
        for (char16_t c : s) w16(c);
        return w16(0);
    }
    Blob& align4() {
        while (bytes.size() % 4) bytes.push_back(0);
        return *this;
    }
};

Blob stringBlock(const std::vector<std::pair<int, std::u16string>>& strings);
// The dialog template of IDD_BOX: DS_SETFONT "MS UI Gothic" 9 pt, a string-class title,
// a static text (id 202, string title), an SS_ICON static (id 201, ordinal title 101) and a
// button (id IDOK).
const Blob& dialogTemplate();

void registerResources();

// A device with the test resources registered.
class ShellTest : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        registerResources();
        DeviceTest::SetUp();
    }
};

}  // namespace shelltest
