// The message log names every message the device defines or sends: each message constant of
// the system interface's headers (read from the headers themselves, so a constant added later
// is checked too) and the device's own messages to its windows.
#include "platform/backend/headless/message_names.h"
#include "platform/controls/listbox_internal.h"
#include "platform/shell/shell_private.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

// Names with a message prefix that are not messages: result codes, range bounds, and the
// display mode record's field flags, which share the dialog messages' DM_.
const std::set<std::string> NOT_MESSAGES = {
    "WM_USER",         "WM_APP",          "LB_OKAY",       "LB_ERR",          "LB_ERRSPACE",
    "CB_OKAY",         "CB_ERR",          "CB_ERRSPACE",   "DM_BITSPERPEL",   "DM_PELSWIDTH",
    "DM_PELSHEIGHT",   "DM_DISPLAYFLAGS", "DM_LOGPIXELS",  "DM_DISPLAYFREQUENCY"};

// The message constants of the system interface's headers, by name. A value is a number, a
// name defined before, or a name plus a number, as the headers write them.
std::map<std::string, UINT> headerMessages() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(SWIPELIST_SOURCE_DIR) / "platform";
    std::vector<fs::path> headers{root / "winapi.h"};
    for (const auto& entry : fs::directory_iterator(root / "win32"))
        if (entry.path().extension() == ".h") headers.push_back(entry.path());
    const std::regex define(R"(^#define ((WM|EM|LB|CB|BM|STM|SBM|DM|SHCMBM)_[A-Z0-9_]+)\s+\(?\s*([A-Za-z0-9_]+)\s*(\+\s*(\w+))?\s*\)?\s*(//.*)?$)");
    std::map<std::string, std::string> raw;
    std::vector<std::string> order;
    for (const auto& header : headers) {
        std::ifstream in(header);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, define) || NOT_MESSAGES.count(m[1])) continue;
            raw[m[1]] = std::string(m[3]) + (m[5].matched ? "+" + std::string(m[5]) : "");
            order.push_back(m[1]);
        }
    }
    std::map<std::string, UINT> values;
    auto number = [&](const std::string& term, UINT* out) {
        if (!term.empty() && std::isdigit(static_cast<unsigned char>(term[0]))) {
            *out = static_cast<UINT>(std::stoul(term, nullptr, 0));
            return true;
        }
        if (term == "WM_USER") return *out = 0x400, true;
        auto it = values.find(term);
        return it != values.end() && (*out = it->second, true);
    };
    // Names defined by other names: a few passes settle them in any order.
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& [name, text] : raw) {
            size_t plus = text.find('+');
            UINT a = 0, b = 0;
            if (number(text.substr(0, plus), &a) && (plus == std::string::npos || number(text.substr(plus + 1), &b)))
                values[name] = a + b;
        }
    for (const auto& [name, text] : raw) EXPECT_TRUE(values.count(name)) << name << " = " << text << " not understood";
    return values;
}

TEST(MessageNames, EveryMessageTheDeviceDefinesHasItsName) {
    auto messages = headerMessages();
    ASSERT_GT(messages.size(), 150u) << "the headers were not read";
    std::map<UINT, std::set<std::string>> namesOf;
    for (const auto& [name, value] : messages) namesOf[value].insert(name);
    for (const auto& [value, names] : namesOf) {
        headless::MessageInfo info = headless::messageInfo(value);
        std::string all;
        for (const auto& n : names) all += n + " ";
        if (!info.name) {
            ADD_FAILURE() << "the log shows " << headless::messageName(value) << " for " << all;
            continue;
        }
        EXPECT_TRUE(names.count(info.name)) << "0x" << std::hex << value << " is logged as " << info.name
                                            << ", not as " << all;
    }
}

TEST(MessageNames, TheDevicesOwnMessagesHaveTheirNames) {
    EXPECT_EQ(headless::messageName(shell::MBM_PRESSBUTTON), "MBM_PRESSBUTTON");
    EXPECT_EQ(headless::messageName(lbx::LBX_COMBO_CLOSE), "LBX_COMBO_CLOSE");
}

}  // namespace
