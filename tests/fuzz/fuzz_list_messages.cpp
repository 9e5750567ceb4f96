// Fuzz target: bytes decoded into a sequence of what a list receives (its own messages with
// arbitrary indices, heights, options, colours and styles, pointer and key input, paints,
// resizes, destruction, allocation faults and steps of the virtual clock). After every message
// the store must match a model kept beside it, and the glide's bookkeeping must hold.
#include "control/swipelist_private.h"
#include "platform/device.h"
#include "tests/fuzz/fuzz_bytes.h"
#include "tests/fuzz/fuzz_device.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Each input becomes one run: a fresh list is made under a long-lived parent, then bytes are read
// as operations until they run out or the step limit is reached. Each operation acts on the list
// and, where it succeeds in changing items, makes the same change in a plain vector that serves as
// the model. The list's own record is then compared with that vector. Glide notifications and
// messages to a destroyed list are gathered in globals, since the parent procedure and the message
// hook run outside the run object. Those globals must be reset for each input, while the window
// and drawing object baselines last for the whole process.
constexpr size_t MAX_STEPS = 400;       // messages per input, so each input's work is bounded
constexpr size_t MAX_TEXT_UNITS = 40;   // code units per item text
// Used as a modulus, so one clock step is 0 to 699 ms.
constexpr uint32_t MAX_ADVANCE_MS = 700;

// Aborting makes the fuzzer record the input as a finding; the step number tells which decoded
// operation to look at.
[[noreturn]] void fail(const char* what, long step) {
    std::fprintf(stderr, "list_messages: invariant broken at step %ld: %s\n", step, what);
    std::abort();
}

// What the list should hold for one item. hasText keeps a null text apart from an empty one, which
// reading an item back must preserve; text is empty when hasText is false, so the search model
// treats both alike.
struct ModelItem {
    DWORD flags;
    LONG height;
    bool hasText;
    std::u16string text;
};

// Glide notifications heard by the parent. Mid-run ends may lag behind starts; they must be equal
// once the device is idle after the list's destruction.
struct Notes {
    long starts = 0;
    long ends = 0;
};
Notes notes;

LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == SLN_SCROLLSTART) ++notes.starts;
    if (msg == SLN_SCROLLEND) ++notes.ends;
    return DefWindowProcW(w, msg, wParam, lParam);
}

// A window that is destroyed must receive nothing after its WM_NCDESTROY.
HWND deadList = nullptr;
// Set by the message hook and only read by the checks, so the failure is reported at the next
// check and not inside the delivery.
bool deliveredToDead = false;

HFONT bigFont = nullptr;
// Counts taken while no list exists; each run must return to them once its list is gone.
int baseWindows = 0, baseGdi = 0;
// Made once: every input gets a fresh list, but its parent only has to hear it.
HWND parentWindow = nullptr;

// A small screen keeps the fills of every paint, the desktop's included, and the back buffer
// small; the list is still wider than the back buffer, so that edge stays covered.
constexpr int FUZZ_SCREEN_WIDTH = 200;
constexpr int FUZZ_SCREEN_HEIGHT = 160;

// Plays one input against one list at a time. It keeps a reference to the byte reader, which must
// outlive it, and relies on the parent window, the hook and the baselines having been set up
// first.
class Run {
public:
    explicit Run(fuzz::Bytes& in) : in_(in) {}

    void execute() {
        parent_ = parentWindow;
        if (parent_ == nullptr) fail("no parent", 0);
        makeList(0);
        for (step_ = 0; step_ < static_cast<long>(MAX_STEPS) && !in_.empty(); ++step_) {
            one(in_.u8());
            check();
        }
        dev::clearFaults();
        DestroyWindow(list_);  // often mid-glide; the parent stays to hear the glide's end
        afterDestroy();
        // The list is gone, but work already under way may still have an end notification to
        // deliver, so the starts and ends are compared only after the device settles.
        if (!dev::runUntilIdle(60000)) fail("device never idle", step_);
        if (notes.starts != notes.ends) fail("a glide without its end notification", step_);
        if (deliveredToDead) fail("a message delivered after destruction", step_);
        if (dev::liveThreads() != 0) fail("a worker outlived its list", step_);
        if (dev::liveWindows() != baseWindows) fail("windows leaked", step_);
        if (dev::liveGdiObjects() != baseGdi) fail("drawing objects leaked", step_);
    }

private:
    LRESULT send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(list_, msg, wParam, lParam);
    }

    HWND createList(DWORD style) {
        return CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | style, 0, 0,
                               200, 120, parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    // Replaces list_ and empties the model to match. With a fault armed, the first creation may
    // fail, but it must leave the window count unchanged; the fault is then disarmed and the
    // second attempt has to succeed, so later steps always have a list.
    void makeList(DWORD style, bool faulty = false) {
        int windowsBefore = dev::liveWindows();
        list_ = createList(style);
        if (list_ == nullptr && faulty) {
            // A creation whose memory fails makes no window at all; with memory it succeeds.
            if (dev::liveWindows() != windowsBefore) fail("a failed creation left a window", step_);
            dev::failAt(dev::Resource::Memory, 0);
            list_ = createList(style);
        }
        if (list_ == nullptr) fail("no list", step_);
        if (list_ == deadList) deadList = nullptr;  // a handle given out again
        model_.clear();
    }

    void afterDestroy() {
        // Nothing the worker does may touch the record after WM_DESTROY; the check is that
        // the worker is gone and the window no longer exists.
        if (IsWindow(list_)) fail("list survived its destruction", step_);
        // Recorded only after DestroyWindow has returned, so the messages of the destruction
        // itself are not counted as late ones.
        deadList = list_;
        if (dev::liveThreads() != 0) fail("a worker after WM_DESTROY", step_);
    }

    // Decodes an item whose text points into *storage, so the caller must keep storage alive and
    // unchanged while the item is in use. The text bytes are consumed even when the item gets a
    // null text.
    ListItem itemFromInput(std::u16string* storage, bool* hasText) {
        // Three of four selector values give plain flags, either none or SLIF_OWNHEIGHT; the
        // fourth takes any 32 bits.
        DWORD flags = in_.u8() & 0x3 ? (in_.u8() & 1 ? SLIF_OWNHEIGHT : 0) : in_.u32();
        // Half the selector values give a height from -16 to 239, which includes zero and negative
        // ones; the rest give any 32-bit value.
        LONG height = in_.u8() < 128 ? static_cast<LONG>(in_.u8()) - 16 : in_.i32();
        *hasText = in_.u8() % 8 != 0;
        *storage = in_.text(MAX_TEXT_UNITS);
        return ListItem{flags, height, *hasText ? storage->data() : nullptr};
    }

    // Insertion uses this rule too, so an index equal to the count is refused: with 3 items, 0 to
    // 2 are valid and 3 is not. Appending goes through SLM_ADDITEM.
    bool validIndex(int32_t i) const { return i >= 0 && i < static_cast<int32_t>(model_.size()); }

    // Store messages: with no fault armed the result is the documented one; with a fault,
    // a failure must leave the items as they were.
    void expectResult(LRESULT got, bool valid, bool faulty) {
        // A bad index must be refused whether or not a fault is armed; a fault only excuses the
        // refusal of a valid request.
        if (got == 0) {
            if (!valid) fail("a bad index accepted", step_);
        } else if (got != SL_ERR_FAIL) {
            fail("unexpected result code", step_);
        } else if (valid && !faulty) {
            fail("a valid request refused", step_);
        }
    }

    // Decodes and performs one operation. The model changes only when the list reports success, so
    // after a refused request the following check() proves that the items were left alone.
    void one(uint8_t op) {
        bool faulty = false;
        if (op >= 0xF0) {  // the next message runs with its kth allocation failing
            // The low two bits pick which allocation fails, counted from 1: 0xF6 gives 1 + 2, the
            // third, and sets the last argument because bit 2 is on.
            dev::failAt(dev::Resource::Memory, 1 + (op & 0x3), (op & 0x4) != 0);
            // Where memory faults cannot be injected this stays false, so a refused valid request
            // is still reported.
            faulty = dev::memoryFaultsAvailable();
            op = in_.u8();
            // A second prefix byte becomes operation 0, so prefixes do not chain.
            if (op >= 0xF0) op = 0;
        }
        std::u16string storage;
        bool hasText = false;
        switch (op % 26) {
        // The caller's text dies when this function returns and check() compares texts after that,
        // so the list has to have made its own copy.
        case 0: {
            ListItem item = itemFromInput(&storage, &hasText);
            LRESULT r = send(SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
            expectResult(r, true, faulty);
            if (r == 0) model_.push_back({item.flags, item.height, hasText, hasText ? storage : u""});
            break;
        }
        case 1: {
            int32_t i = in_.index();
            ListItem item = itemFromInput(&storage, &hasText);
            LRESULT r = send(SLM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            expectResult(r, validIndex(i), faulty);
            if (r == 0) model_.insert(model_.begin() + i, {item.flags, item.height, hasText, hasText ? storage : u""});
            break;
        }
        case 2: {
            int32_t i = in_.index();
            LRESULT r = send(SLM_DELETEITEM, static_cast<WPARAM>(i));
            // Passing false means deletion must succeed on a valid index even with an allocation
            // fault armed.
            expectResult(r, validIndex(i), false);
            if (r == 0) model_.erase(model_.begin() + i);
            break;
        }
        case 3: {
            int32_t i = in_.index();
            ListItem item = itemFromInput(&storage, &hasText);
            LRESULT r = send(SLM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            expectResult(r, validIndex(i), faulty);
            if (r == 0) model_[static_cast<size_t>(i)] = {item.flags, item.height, hasText, hasText ? storage : u""};
            break;
        }
        case 4: {
            int32_t i = in_.index();
            // The fields start at 7 so that a success which leaves them unfilled shows up as a
            // mismatch, unless the item really holds 7.
            ListItem out{7, 7, nullptr};
            LRESULT r = send(SLM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&out));
            expectResult(r, validIndex(i), faulty);
            if (r == 0) {
                const ModelItem& m = model_[static_cast<size_t>(i)];
                if (out.flags != m.flags || out.height != m.height) fail("got wrong fields", step_);
                if ((out.text != nullptr) != m.hasText || (out.text && m.text != out.text)) {
                    fail("got a wrong text", step_);
                }
                // The returned text must be a separate allocation, because SLM_FREEITEM below
                // releases it while the item keeps its own.
                const WCHAR* stored = listState(list_)->store.items[i].text;
                if (out.text != nullptr && out.text == stored) fail("handed out the stored text", step_);
            }
            // Sent after a failed get as well, and for items without text, so freeing has to cope
            // with a null text.
            send(SLM_FREEITEM, 0, reinterpret_cast<LPARAM>(&out));
            break;
        }
        case 5: {
            int32_t start = in_.index();
            // At most 4 units, as short keys have a better chance of matching an item.
            storage = in_.text(4);
            ListItem key{0, 0, in_.u8() % 8 ? storage.data() : nullptr};
            LRESULT r = send(SLM_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&key));
            std::u16string wanted = key.text ? storage : u"";
            LONG expected = -1;
            const LONG n = static_cast<LONG>(model_.size());
            // A negative start searches from item 0, while a start at or past the count is an
            // error and not a miss. On an empty list, start 0 therefore expects SL_ERR_FAIL and
            // start -1 expects -1.
            if (start >= n && !(start < 0)) expected = SL_ERR_FAIL;
            for (LONG k = start < 0 ? 0 : start; k < n && expected == -1; ++k) {
                // The whole text must be equal. A null key counts as empty and so finds items with
                // an empty or a null text: for "ab", null, "" from start -1 it gives 1.
                if (model_[static_cast<size_t>(k)].text == wanted) expected = k;
            }
            if (r != expected) fail("find gave a wrong index", step_);
            break;
        }
        case 6: {
            int32_t i = in_.index();
            DWORD flags = in_.u8() & 1 ? SLIF_OWNHEIGHT : in_.u32();
            LRESULT r = send(SLM_SETITEMFLAGS, static_cast<WPARAM>(i), static_cast<LPARAM>(static_cast<LONG>(flags)));
            expectResult(r, validIndex(i), false);
            if (r == 0) model_[static_cast<size_t>(i)].flags = flags;
            DWORD got = static_cast<DWORD>(send(SLM_GETITEMFLAGS, static_cast<WPARAM>(i)));
            // Reading flags at a bad index must give 0, not an error code.
            if (got != (validIndex(i) ? model_[static_cast<size_t>(i)].flags : 0)) fail("flags", step_);
            break;
        }
        case 7: {
            // Index -1 sets the default height instead of an item's. The model does not hold that
            // value, so only the result code is checked for it.
            int32_t i = in_.u8() % 4 == 0 ? -1 : in_.index();
            LONG h = in_.u8() < 160 ? static_cast<LONG>(in_.u8() % 64) - 8 : in_.i32();
            // The remainder keeps the sign and brings the value within 4000 either way: 9001
            // becomes 1001.
            if (i == -1 && (h > 4000 || h < -4000)) h %= 4000;  // keeps walks bounded
            LRESULT r = send(SLM_SETITEMHEIGHT, static_cast<WPARAM>(i), h);
            if (i != -1) {
                expectResult(r, validIndex(i), false);
                if (r == 0) model_[static_cast<size_t>(i)].height = h;
            } else if (r != 0) {
                fail("default height refused", step_);
            }
            break;
        }
        case 8: send(SLM_SETTOPINDEX, static_cast<WPARAM>(in_.index())); break;
        case 9: send(SLM_SETCURSEL, static_cast<WPARAM>(in_.index())); break;
        case 10: send(SLM_SETOPTIONS, in_.u8() & 1 ? in_.u32() : SLO_LOOP | SLO_SHADOW, in_.u32()); break;
        case 11: {
            int c = in_.u8() % SLC_COUNT;
            COLORREF value = in_.u32();
            send(SLM_SETCOLOR(c), 0, static_cast<LPARAM>(value));
            // The value is any 32 bits, so the high byte must survive storing as well.
            if (static_cast<COLORREF>(send(SLM_GETCOLOR(c))) != value) fail("colour lost", step_);
            break;
        }
        case 12: {
            LRESULT r = send(SLM_RESETCONTENT);
            // A reset may be refused only under a fault; the model is then kept, and check()
            // expects the old items still in place.
            if (r != 0 && !faulty) fail("reset refused", step_);
            if (r == 0) model_.clear();
            break;
        }
        // Sent without regard to order, so moves and releases without a press occur too. The short
        // form of y runs from -40 to 215, reaching above and below the list.
        case 13: case 14: case 15: {  // pointer input straight to the list, any client point
            static constexpr UINT KIND[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
            int16_t x = static_cast<int16_t>(in_.u8() < 200 ? in_.u8() : in_.u16());
            int16_t y = static_cast<int16_t>(in_.u8() < 200 ? static_cast<int16_t>(in_.u8()) - 40 : in_.u16());
            send(KIND[op % 26 - 13], 0, MAKELPARAM(x, y));
            break;
        }
        case 16: {  // a whole drag through the device's input, ending in a release
            POINT p{static_cast<LONG>(in_.u8() % 200), static_cast<LONG>(in_.u8() % 120)};
            // The device takes pointer input in screen coordinates, while the point was chosen
            // within the list's client area.
            ClientToScreen(list_, &p);
            int dy = static_cast<int>(in_.u8()) - 128;
            int moves = 1 + in_.u8() % 6;
            dev::pointerDown(p.x, p.y);
            dev::pump();
            for (int k = 1; k <= moves; ++k) {
                dev::advance(in_.u8() % 30);
                // Multiplying before dividing makes the last move land exactly on dy: for dy -80
                // in 3 moves the offsets are -26, -53 and -80.
                dev::pointerMove(p.x, p.y + dy * k / moves);
            }
            dev::pointerUp(p.x, p.y + dy);
            dev::pump();
            break;
        }
        case 17: {
            static constexpr WPARAM KEYS[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_RETURN, 'A'};
            WPARAM key = KEYS[in_.u8() % 6];
            send(in_.u8() & 1 ? WM_KEYUP : WM_KEYDOWN, key);
            break;
        }
        case 18: InvalidateRect(list_, nullptr, FALSE); UpdateWindow(list_); break;
        case 19: dev::advance(in_.u16() % MAX_ADVANCE_MS); break;
        case 20:
            SetWindowLongW(list_, GWL_STYLE, WS_CHILD | WS_VISIBLE | in_.u8());
            InvalidateRect(list_, nullptr, FALSE);
            break;
        // Widths go from 0 to 249 and heights from -4 to 125, covering empty, negative and
        // wider-than-screen sizes.
        case 21: MoveWindow(list_, 0, 0, in_.u8() % 250, static_cast<int>(in_.u8() % 130) - 4, TRUE); break;
        case 22: {
            RECT r{};
            int32_t i = in_.index();
            // The results are not compared; these calls are here for what bad indices might touch.
            send(SLM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            send(SLM_GETITEMHEIGHT, static_cast<WPARAM>(i));
            break;
        }
        case 23: send(in_.u8() & 1 ? SLM_CANCELPRESS : SLM_ISDRAGGING); break;
        case 24: send(WM_SETFONT, reinterpret_cast<WPARAM>(in_.u8() & 1 ? bigFont : nullptr), TRUE); break;
        // The new list may get any low style byte. Destruction is checked before the new list is
        // made, so the old worker must already be gone by then.
        case 25: {
            DWORD style = in_.u8();
            DestroyWindow(list_);
            afterDestroy();
            makeList(style, faulty);
            break;
        }
        }
        // Disarms a fault that the message did not reach; left armed, it would strike a later step
        // where faulty is false and a refusal counts as an error.
        dev::failAt(dev::Resource::Memory, 0);
    }

    // Compares the list's internal record with the model. The count and array are checked first
    // because the loop below indexes both by that count.
    void check() {
        SwipeListState* s = listState(list_);
        if (s == nullptr) fail("the list lost its record", step_);
        const ItemStore& st = s->store;
        if (st.count < 0 || st.count > st.capacity) fail("count outside 0..capacity", step_);
        if ((st.items == nullptr) != (st.capacity == 0)) fail("array and capacity disagree", step_);
        if (st.count != static_cast<LONG>(model_.size())) fail("count differs from the model", step_);
        // Two items sharing one text pointer would free it twice, so each non-null pointer may
        // appear only once.
        std::set<const WCHAR*> owned;
        for (LONG i = 0; i < st.count; ++i) {
            const ListItem& it = st.items[i];
            const ModelItem& m = model_[static_cast<size_t>(i)];
            if (it.flags != m.flags || it.height != m.height) fail("item fields changed", step_);
            if ((it.text != nullptr) != m.hasText) fail("text presence changed", step_);
            if (it.text != nullptr) {
                if (m.text != it.text) fail("text changed", step_);
                if (!owned.insert(it.text).second) fail("a text owned twice", step_);
            }
        }
        if (dev::liveThreads() > 1) fail("more than one worker", step_);
        if (notes.ends > notes.starts) fail("an end notification without a start", step_);
        if (deliveredToDead) fail("a message delivered after destruction", step_);
    }

    fuzz::Bytes& in_;
    HWND parent_ = nullptr;
    HWND list_ = nullptr;
    std::vector<ModelItem> model_;
    long step_ = 0;
};

}  // namespace

// Sets up what the process keeps across inputs. The class, parent and font must exist before the
// baselines are counted, or they would look like leaks.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dev::Config c;
    c.virtualClock = true;
    c.screenWidth = FUZZ_SCREEN_WIDTH;
    c.screenHeight = FUZZ_SCREEN_HEIGHT;
    dev::start(c);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerSwipeListClass(instance);
    WNDCLASSW wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = instance;
    wc.lpszClassName = u"FuzzListParent";
    RegisterClassW(&wc);
    parentWindow = CreateWindowExW(0, u"FuzzListParent", u"fuzz", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                   instance, nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -30;
    bigFont = CreateFontIndirectW(&lf);
    dev::MessageHook hook;
    hook.enter = [](const dev::MessageEvent& e) {
        if (deadList != nullptr && e.hwnd == deadList) deliveredToDead = true;
    };
    dev::addMessageHook(hook);
    // Needed before the warm-up, since that run checks itself against these counts.
    baseWindows = dev::liveWindows();
    baseGdi = dev::liveGdiObjects();
    // Decodes as a paint (18), then a drag (16) from client point 10,10 with dy 0x30 - 128 = -80
    // in 1 + 2 = 3 moves, after 5, 5 and, with the bytes used up, 0 ms.
    static const uint8_t WARM_UP[] = {18, 16, 10, 10, 0x30, 2, 5, 5};
    fuzz::Bytes warm(WARM_UP, sizeof WARM_UP);
    Run(warm).execute();
    dev::runUntilIdle(60000);
    // Taken again with the device idle after the first complete run; later inputs are held to
    // these counts.
    baseWindows = dev::liveWindows();
    baseGdi = dev::liveGdiObjects();
    fuzz::stopDeviceAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs share one process, so what the previous one left is cleared before a new list exists,
    // which might be given the old list's handle.
    notes = Notes{};
    deadList = nullptr;
    deliveredToDead = false;
    fuzz::Bytes in(data, size);
    Run(in).execute();
    return 0;
}
