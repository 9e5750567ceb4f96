// A list on the device for the input and glide tests: a 480 x 640 screen (drag thresholds of
// 12 pixels), a parent that records the glide's notifications together with the list's state
// at the moment it handles them, and a list of 240 x 100 pixels with ten rows of 20 pixels.
#pragma once

#include "control/swipelist_private.h"
#include "tests/support/device_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glidetest {

constexpr int LIST_WIDTH = 240;
constexpr int LIST_HEIGHT = 100;
constexpr LONG ROW_HEIGHT = 20;
constexpr LONG ROWS = 10;
constexpr LONG LAST_PAGE_TOP = 6;  // items 6..9 fill 80 of the 100 lines; 5..9 would fill 100

// A notification as the parent saw it.
struct Note {
    UINT code;
    uint32_t time;         // device time when handled, ms
    bool threadCleared;    // flickThread read 0
    LONG topIndex;
    LONG dragging;
};

class ListTest : public testsupport::DeviceTest {
protected:
    dev::Config deviceConfig() override {
        dev::Config c;
        c.virtualClock = true;
        c.screenWidth = 480;
        c.screenHeight = 640;
        return c;
    }

    void SetUp() override {
        DeviceTest::SetUp();
        current = this;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc{};
        wc.lpfnWndProc = parentProc;
        wc.hInstance = instance;
        wc.lpszClassName = u"GlideTestParent";
        ASSERT_NE(RegisterClassW(&wc), 0);
        ASSERT_NE(registerSwipeListClass(instance), 0);
        parent = makeParent();
        ASSERT_NE(parent, nullptr);
        list = makeList(parent);
        ASSERT_NE(list, nullptr);
        dev::pump();
    }

    void TearDown() override {
        current = nullptr;
        DeviceTest::TearDown();
    }

    // A top-level window over the work area (clear of the top bar, so pointer input reaches it).
    static HWND makeParent() {
        return CreateWindowExW(0, u"GlideTestParent", u"glide", WS_POPUP | WS_VISIBLE,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    // A list child of owner with ROWS items of ROW_HEIGHT pixels.
    static HWND makeList(HWND owner, LONG rows = ROWS) {
        HWND w = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0,
                                 LIST_WIDTH, LIST_HEIGHT, owner, reinterpret_cast<HMENU>(1),
                                 GetModuleHandleW(nullptr), nullptr);
        if (w == nullptr) return nullptr;
        SendMessageW(w, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), ROW_HEIGHT);
        for (LONG i = 0; i < rows; ++i) addItem(w, u"row");
        return w;
    }

    static void addItem(HWND w, const char16_t* text) {
        ListItem item{0, 0, const_cast<WCHAR*>(text)};
        SendMessageW(w, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
    }

    SwipeListState* state() const { return listState(list); }

    void setLoop(bool on) {
        SendMessageW(list, SLM_SETOPTIONS, SLO_LOOP, on ? SLO_LOOP : 0);
    }

    // Sends a pointer event through the device's input queue at a client point of the list and
    // lets the list handle it.
    void pointer(void (*inject)(int, int), int x, int y) {
        POINT p{x, y};
        ClientToScreen(list, &p);
        inject(p.x, p.y);
        dev::pump();
    }
    void down(int x, int y) { pointer(dev::pointerDown, x, y); }
    void move(int x, int y) { pointer(dev::pointerMove, x, y); }
    void up(int x, int y) { pointer(dev::pointerUp, x, y); }

    // Starts a glide as a release would, from a drag displaced by displacement pixels.
    LONG glideFrom(LONG displacement, LONG dy, LONG dt) {
        SwipeListState* s = state();
        s->dragging.store(1);
        s->downY.store(50);
        s->pointerY.store(50 + displacement);
        return startFlick(list, 0, dy, dt);
    }

    // The change of pointerY at every step of a running glide, sampled in the middle of each
    // step's sleep, until the worker has ended.
    std::vector<LONG> traceGlide() {
        std::vector<LONG> changes;
        LONG previous = state()->pointerY.load();
        dev::advance(FLICK_STEP_MS / 2);
        while (state()->flickThread.load() != nullptr) {
            const LONG now = state()->pointerY.load();
            changes.push_back(now - previous);
            previous = now;
            dev::advance(FLICK_STEP_MS);
        }
        dev::pump();
        return changes;
    }

    std::string notesText() const {
        std::string out;
        for (const Note& n : notes) {
            out += (n.code == SLN_SCROLLSTART ? "start" : n.code == SLN_SCROLLEND ? "end" : "?");
            out += "@" + std::to_string(n.time) + " top " + std::to_string(n.topIndex) +
                   " dragging " + std::to_string(n.dragging) +
                   (n.threadCleared ? " cleared\n" : " running\n");
        }
        return out;
    }

    // Checks that exactly one glide was told, from start at startTime to end at endTime.
    void expectOneGlide(uint32_t startTime, uint32_t endTime) {
        ASSERT_EQ(notes.size(), 2u) << notesText();
        EXPECT_EQ(notes[0].code, static_cast<UINT>(SLN_SCROLLSTART)) << notesText();
        EXPECT_EQ(notes[0].time, startTime) << notesText();
        EXPECT_EQ(notes[1].code, static_cast<UINT>(SLN_SCROLLEND)) << notesText();
        EXPECT_EQ(notes[1].time, endTime) << notesText();
        EXPECT_TRUE(notes[1].threadCleared) << notesText();
        EXPECT_EQ(notes[1].dragging, 0) << notesText();
    }

    static LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
        if ((msg == SLN_SCROLLSTART || msg == SLN_SCROLLEND) && current != nullptr) {
            Note note{msg, dev::now(), true, -1, -1};
            if (SwipeListState* s = IsWindow(current->list) ? listState(current->list) : nullptr) {
                note.threadCleared = s->flickThread.load() == nullptr;
                note.topIndex = s->topIndex.load();
                note.dragging = s->dragging.load();
            }
            current->notes.push_back(note);
            return 0;
        }
        return DefWindowProcW(w, msg, wParam, lParam);
    }

    static inline ListTest* current = nullptr;
    HWND parent = nullptr;
    HWND list = nullptr;
    std::vector<Note> notes;
};

}  // namespace glidetest
