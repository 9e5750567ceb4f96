// The operation table through SLM_SETOP and SLM_GETOP: defaults, replacements taking effect
// at once, slot numbers outside the table, emptied slots, and item messages without a record.
#include "tests/control/list_window.h"

#include <cstring>

namespace {

using listtest::ListWindowTest;

using SlotsTest = ListWindowTest;

// Slots have different function signatures; the template takes each one and gives the integer form
// the messages carry.
template <typename Fn>
LPARAM op(Fn fn) {
    return reinterpret_cast<LPARAM>(fn);
}

// Reads the default table as an array of pointers, so the fields of ItemOps must stand in slot
// number order: slot 3 is the pointer at byte 3 * sizeof(void*). A field added or moved without
// its slot number breaks this.
TEST_F(SlotsTest, ANewControlHoldsTheDefaultTable) {
    for (WPARAM slot = 0; slot < SLOT_TOTAL; ++slot) {
        void* expected;
        std::memcpy(&expected, reinterpret_cast<const char*>(&DEFAULT_ITEM_OPS) + slot * sizeof(void*),
                    sizeof expected);
        EXPECT_EQ(SendMessageW(list, SLM_GETOP, slot, 0), reinterpret_cast<LRESULT>(expected))
            << slot;
    }
    EXPECT_EQ(SendMessageW(list, SLM_GETOP, SLOT_SPARE, 0), 0);
    EXPECT_EQ(SendMessageW(list, SLM_GETOP, SLOT_ADD, 0), op(&storeAdd));
    EXPECT_EQ(SendMessageW(list, SLM_GETOP, SLOT_DRAWEMPTY, 0), op(&defaultDrawEmpty));
}

// Global because an operation is a plain function pointer and cannot capture; the test resets it
// before use.
int addCalls = 0;
// Stores nothing and returns the item's height, so the 42 put in must come back from SLM_ADDITEM
// while the count stays 0.
LONG countingAdd(ItemStore* store, const ListItem* item) {
    ++addCalls;
    return item->height;
}
LONG constantHeight(ItemStore*, LONG) { return 33; }

TEST_F(SlotsTest, AReplacementTakesEffectAtOnceAndIsReadBack) {
    addCalls = 0;
    EXPECT_EQ(send(SLM_SETOP, SLOT_ADD, op(&countingAdd)), 0);
    EXPECT_EQ(SendMessageW(list, SLM_GETOP, SLOT_ADD, 0), op(&countingAdd));
    ListItem item{0, 42, const_cast<WCHAR*>(TEXT("x"))};
    EXPECT_EQ(send(SLM_ADDITEM, 0, record(&item)), 42);  // the operation's result, unchanged
    EXPECT_EQ(addCalls, 1);
    EXPECT_EQ(store()->count, 0);

    send(SLM_SETOP, SLOT_ADD, op(&storeAdd));
    add(TEXT("y"));
    send(SLM_SETOP, SLOT_GETHEIGHT, op(&constantHeight));
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 0), 33);
    // Only one item exists, yet index 5 also gives 33: the operation is asked for indices beyond
    // the count as well.
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 5), 33);
}

TEST_F(SlotsTest, SlotNumbersOutsideTheTableChangeNothing) {
    ItemOps before = state()->ops;
    // The first value is one past the last slot. The last has only bit 32 set, so cutting it to 32
    // bits would turn it into slot 0 and overwrite a real operation.
    const WPARAM bad[] = {SLOT_TOTAL, 21, 0xFFFFFFFF, ~WPARAM{0}, WPARAM{1} << 32};
    for (WPARAM slot : bad) {
        EXPECT_EQ(send(SLM_SETOP, slot, op(&countingAdd)), SL_ERR_FAIL) << slot;
        // Reading a bad slot gives 0, the same as an emptied one; only SLM_SETOP tells them apart.
        EXPECT_EQ(SendMessageW(list, SLM_GETOP, slot, 0), 0) << slot;
    }
    EXPECT_EQ(std::memcmp(&before, &state()->ops, sizeof before), 0);
    EXPECT_EQ(store()->count, 0);
}

// Each case empties one slot, sends the message that depends on it, then puts the whole table back
// so that the next case lacks only its own slot.
TEST_F(SlotsTest, AnEmptiedSlotIsNeverCalledAndItsMessageFails) {
    struct Case {
        WPARAM slot;
        UINT msg;
        WPARAM wParam;
        bool needsRecord;
    };
    const Case cases[] = {
        {SLOT_RESET, SLM_RESETCONTENT, 0, false},  {SLOT_FIND, SLM_FINDSTRING, 0, true},
        {SLOT_ADD, SLM_ADDITEM, 0, true},          {SLOT_INSERT, SLM_INSERTITEM, 0, true},
        {SLOT_DELETE, SLM_DELETEITEM, 0, false},   {SLOT_COUNT, SLM_GETCOUNT, 0, false},
        {SLOT_SETITEM, SLM_SETITEM, 0, true},      {SLOT_GETITEM, SLM_GETITEM, 0, true},
        {SLOT_FREEITEM, SLM_FREEITEM, 0, true},    {SLOT_SETFLAGS, SLM_SETITEMFLAGS, 0, false},
        {SLOT_GETFLAGS, SLM_GETITEMFLAGS, 0, false}, {SLOT_SETHEIGHT, SLM_SETITEMHEIGHT, 0, false},
    };
    add(TEXT("a"), SLIF_OWNHEIGHT, 30);
    for (const Case& c : cases) {
        ItemOps saved = state()->ops;
        ASSERT_EQ(send(SLM_SETOP, c.slot, 0), 0);
        EXPECT_EQ(SendMessageW(list, SLM_GETOP, c.slot, 0), 0);
        ListItem item{0, 0, nullptr};
        // The messages that need a record get a valid one, so the failure can only come from the
        // empty slot.
        EXPECT_EQ(send(c.msg, c.wParam, c.needsRecord ? record(&item) : 0), SL_ERR_FAIL)
            << "slot " << c.slot;
        state()->ops = saved;
        EXPECT_EQ(allTexts(), TEXT("a")) << "slot " << c.slot;
    }
    // An emptied height slot: every index has no own height.
    send(SLM_SETITEMHEIGHT, index(-1), 20);
    // Item 0 has its own height of 30 and the flag, so an answer of 20 shows the default standing
    // in for the slot.
    send(SLM_SETOP, SLOT_GETHEIGHT, 0);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 0), 20);
    RECT rect{};
    EXPECT_EQ(send(SLM_GETITEMRECT, 0, record(&rect)), 0);
    EXPECT_EQ(rect.bottom, 20);
}

// Index 0 is valid here, which leaves the null record as the only reason to fail. The flags 3 and
// the text are read back to show the item untouched.
TEST_F(SlotsTest, AnItemMessageWithoutItsRecordFailsAndChangesNothing) {
    add(TEXT("a"), 3, 4);
    const struct {
        UINT msg;
        WPARAM wParam;
    } cases[] = {{SLM_ADDITEM, 0},  {SLM_INSERTITEM, 0}, {SLM_FINDSTRING, 0},
                 {SLM_GETITEM, 0},  {SLM_SETITEM, 0},    {SLM_FREEITEM, 0},
                 {SLM_GETITEMRECT, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(send(c.msg, c.wParam, 0), SL_ERR_FAIL) << std::hex << c.msg;
    }
    EXPECT_EQ(allTexts(), TEXT("a"));
    EXPECT_EQ(static_cast<DWORD>(send(SLM_GETITEMFLAGS, 0)), 3u);
}

}  // namespace
