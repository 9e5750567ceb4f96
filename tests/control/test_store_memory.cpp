// Exhausted memory at every allocation of the store and of the control: each path gives its
// result and loses nothing; LeakSanitizer (sanitizer build) sees that nothing leaks either.
// Also many lists made and destroyed with their items.
#include "tests/control/list_window.h"

#include <functional>

namespace {

using listtest::ListWindowTest;

using StoreMemoryTest = ListWindowTest;

// One operation run with one allocation made to fail. The count in failAt starts when the fault is
// set, after the items have been added, so those adds don't use it up. capacityAfter tells how far
// the operation got: a grown value means that the array was replaced before the text failed.
struct MemoryCase {
    const char* name;
    int items;    // items "0", "1", ... added first
    long failAt;  // which nothrow allocation of the operation fails
    std::function<LONG()> operation;
    LONG capacityAfter;
};

// Texts that the cases put in; the store must show none of them after a failure.
ListItem incoming() { return ListItem{SLIF_OWNHEIGHT, 77, const_cast<WCHAR*>(u"incoming")}; }

// Builds what allTexts must give for the prepared items: numbered(3) is "0,1,2" and numbered(0) is
// empty.
std::u16string numbered(int n) {
    std::u16string all;
    for (int i = 0; i < n; ++i) {
        WCHAR buffer[8];
        wsprintfW(buffer, u"%d", i);
        all += (i ? u"," : u"") + std::u16string(buffer);
    }
    return all;
}

// Each case fills the store, lets one allocation fail, and then checks texts, flags, heights and
// capacity against what was put in. A growth that succeeded before the failure may remain, since
// spare room does not change the items.
TEST_F(StoreMemoryTest, EveryFailingAllocationLeavesTheItemsAsTheyWere) {
    if (!dev::memoryFaultsAvailable()) GTEST_SKIP() << "no memory faults in this build";
    // Makes an operation for the table. The message and index are captured by value because the
    // inner lambda runs after this call has returned, and the record is built anew for each run.
    auto sending = [this](UINT msg, WPARAM at) {
        return [this, msg, at] {
            ListItem item = incoming();
            return send(msg, at, record(&item));
        };
    };
    auto addItem = sending(SLM_ADDITEM, 0);
    auto insertItem = sending(SLM_INSERTITEM, 0);
    auto setItem = sending(SLM_SETITEM, 1);
    // The array is allocated before the text. With 20 items the array is full, so allocation 1 is
    // the array and the capacity stays 20, while allocation 2 is the text and the capacity is
    // already 40. With 3 items there is room, so allocation 1 is the text.
    const MemoryCase cases[] = {
        {"first add, the array", 0, 1, addItem, 0},
        {"first add, the text", 0, 2, addItem, 20},  // the larger array stays
        {"21st add, the array", 20, 1, addItem, 20},
        {"21st add, the text", 20, 2, addItem, 40},
        {"add with room, the text", 3, 1, addItem, 20},
        {"insert with room, the text", 3, 1, insertItem, 20},
        {"insert into a full array, the array", 20, 1, insertItem, 20},
        {"insert into a full array, the text", 20, 2, insertItem, 40},
        {"set item, the text", 3, 1, setItem, 20},
    };
    for (const MemoryCase& c : cases) {
        send(SLM_RESETCONTENT);
        for (int i = 0; i < c.items; ++i) {
            WCHAR buffer[8];
            wsprintfW(buffer, u"%d", i);
            // Flags i and height i + 10 differ from item to item, so a record shifted by a
            // half-done insert would be noticed.
            add(buffer, i, i + 10);
        }
        dev::failAt(dev::Resource::Memory, c.failAt);
        EXPECT_EQ(c.operation(), SL_ERR_FAIL) << c.name;
        // The fault is cleared before the checks, because they allocate too: SLM_GETITEM copies
        // each text.
        dev::clearFaults();
        EXPECT_EQ(allTexts(), numbered(c.items)) << c.name;
        EXPECT_EQ(store()->capacity, c.capacityAfter) << c.name;
        for (int i = 0; i < c.items; ++i) {
            ListItem out{};
            ASSERT_EQ(send(SLM_GETITEM, index(i), record(&out)), 0);
            EXPECT_EQ(out.flags, static_cast<DWORD>(i)) << c.name;
            EXPECT_EQ(out.height, i + 10) << c.name;
            send(SLM_FREEITEM, 0, record(&out));
        }
        // The store still works once memory is back.
        EXPECT_EQ(add(u"after"), 0) << c.name;
    }
}

// Flags and height are written before the text is copied, so a failure leaves the record partly
// filled. The text pointer is still the caller's own, here a local array, so after a failure the
// record must not go to SLM_FREEITEM.
TEST_F(StoreMemoryTest, GetItemWithoutMemoryWritesFlagsAndHeightButNoText) {
    if (!dev::memoryFaultsAvailable()) GTEST_SKIP() << "no memory faults in this build";
    add(u"stored", 5, 6);
    WCHAR sentinel[] = u"untouched";
    ListItem out{0, 0, sentinel};
    dev::failAt(dev::Resource::Memory, 1);
    EXPECT_EQ(send(SLM_GETITEM, 0, record(&out)), SL_ERR_FAIL);
    dev::clearFaults();
    EXPECT_EQ(out.flags, 5u);
    EXPECT_EQ(out.height, 6);
    EXPECT_EQ(out.text, sentinel);
    EXPECT_EQ(textAt(0), u"stored");
}

// Null here means failure, while an item that merely has no text gives an allocated empty string.
TEST_F(StoreMemoryTest, GetTextWithoutMemoryGivesNone) {
    if (!dev::memoryFaultsAvailable()) GTEST_SKIP() << "no memory faults in this build";
    add(u"stored");
    dev::failAt(dev::Resource::Memory, 1);
    EXPECT_EQ(state()->ops.getText(store(), 0, 0), nullptr);
    dev::clearFaults();
}

TEST_F(StoreMemoryTest, ATooLargeArrayCountsAsExhaustedMemory) {
    // A store grown near its limit: the next growth would pass STORE_MAX_CAPACITY.
    add(u"a");
    // Set after the first add, which already made the array of 20. The loop fills the other 19
    // places without growing; the next add would need 20 + STORE_MAX_CAPACITY and is refused by
    // the limit itself, so no memory fault is set and the test runs in every build.
    store()->growBy = static_cast<LONG>(STORE_MAX_CAPACITY);
    for (LONG i = 1; i < store()->capacity; ++i) add(u"b");
    EXPECT_EQ(add(u"over"), SL_ERR_FAIL);
    EXPECT_EQ(send(SLM_GETCOUNT), 20);
    EXPECT_EQ(store()->capacity, 20);
}

// The counts are taken with the fixture's own list alive. A creation that fails partway must give
// back whatever windows and drawing objects it had made, so both counts return to these values.
TEST_F(StoreMemoryTest, CreationWithoutMemoryMakesNoWindow) {
    if (!dev::memoryFaultsAvailable()) GTEST_SKIP() << "no memory faults in this build";
    int windows = dev::liveWindows();
    int objects = dev::liveGdiObjects();
    dev::failAt(dev::Resource::Memory, 1, true);
    HWND failed = createList();
    dev::clearFaults();
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(dev::liveWindows(), windows);
    EXPECT_EQ(dev::liveGdiObjects(), objects);
}

// The items are not removed first: DestroyWindow alone has to release the store along with the
// window. Even one object left per list would show as a difference of 10000 at the end.
TEST_F(StoreMemoryTest, TenThousandListsWithItemsLeaveNothingBehind) {
    int windows = dev::liveWindows();
    int objects = dev::liveGdiObjects();
    for (int n = 0; n < 10000; ++n) {
        HWND other = createList();
        ASSERT_NE(other, nullptr) << n;
        for (const WCHAR* text : {u"one", u"two", u"three"}) {
            ListItem item{0, 0, const_cast<WCHAR*>(text)};
            ASSERT_EQ(sendTo(other, SLM_ADDITEM, 0, record(&item)), 0);
        }
        ASSERT_TRUE(DestroyWindow(other));
    }
    EXPECT_EQ(dev::liveWindows(), windows);
    EXPECT_EQ(dev::liveGdiObjects(), objects);
}

}  // namespace
