// Glides leave nothing behind: many flicks on the virtual clock, each starting a glide worker
// that the next press stops, through the program's window and through a list alone. After a
// warm-up the process's system threads, memory maps and resident memory stay flat (from
// /proc/self). Long: run by the full test run only (label soak).
#include "app/app.h"
#include "control/swipelist_private.h"
#include "tests/app/navuro_fixture.h"

#include <fstream>
#include <string>

namespace {

constexpr int GLIDES = 100000;
constexpr int WARM_UP_GLIDES = 1000;
// What the process may still grow by after the warm-up: allocator and stack caches settle in
// steps (one more cached stack and arena whenever an ending worker and a new one overlap, more
// often on a loaded machine), a leak of a record, a stack or a map a glide grows without bound
// (99,000 maps for one a glide; a leak of one map in a thousand glides still shows).
constexpr long RESIDENT_SLACK_KB = 4096;
constexpr int MAP_SLACK = 64;

struct Footprint {
    int threads = 0;
    int maps = 0;
    long residentKb = 0;
};

Footprint footprint() {
    Footprint f;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) f.threads = std::stoi(line.substr(8));
        if (line.rfind("VmRSS:", 0) == 0) f.residentKb = std::stol(line.substr(6));
    }
    std::ifstream maps("/proc/self/maps");
    while (std::getline(maps, line)) ++f.maps;
    return f;
}

// One flick up from p, released while moving; the glide it starts runs a few steps before the
// next press stops it.
void flick(POINT p) {
    dev::pointerDown(p.x, p.y);
    dev::pointerMove(p.x, p.y - 20);
    dev::advance(10);
    dev::pointerMove(p.x, p.y - 60);
    dev::pointerUp(p.x, p.y - 60);
    dev::advance(3 * FLICK_STEP_MS);
}

void soak(POINT p) {
    Footprint warm;
    for (int i = 0; i < GLIDES; ++i) {
        flick(p);
        if (i + 1 == WARM_UP_GLIDES) warm = footprint();
    }
    ASSERT_TRUE(dev::runUntilIdle());
    Footprint end = footprint();
    EXPECT_EQ(dev::liveThreads(), 0);
    EXPECT_LE(end.threads, warm.threads);
    EXPECT_LE(end.maps, warm.maps + MAP_SLACK) << "warm " << warm.maps;
    EXPECT_LE(end.residentKb, warm.residentKb + RESIDENT_SLACK_KB) << "warm " << warm.residentKb;
}

class GlideSoak : public navurotest::NavuroTest {};

TEST_F(GlideSoak, ThroughTheProgram) {
    startProgram();
    ASSERT_NE(listWindow, nullptr);
    soak(rowPoint(4));
}

TEST_F(GlideSoak, ListAlone) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    ASSERT_NE(registerSwipeListClass(instance), 0);
    HWND list = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_VISIBLE | WS_POPUP, 0, 0, 240, 320,
                                nullptr, nullptr, instance, nullptr);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 200; ++i) {
        ListItem item{0, 0, const_cast<WCHAR*>(u"row")};
        SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    ASSERT_TRUE(dev::runUntilIdle());
    soak(POINT{120, 250});
    DestroyWindow(list);
}

}  // namespace
