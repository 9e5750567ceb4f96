// The item store through the list's messages: growth, insert, delete, find, items in and out,
// flags and heights, texts and their ownership, reset.
#include "tests/control/list_window.h"

#include <cstring>
#include <vector>

namespace {

using listtest::ListWindowTest;
using listtest::Text;
using listtest::textOf;

using StoreTest = ListWindowTest;

// The first add takes the capacity from 0 to 20, and the twenty-first takes it to 40. Growing
// moves the array, but each record keeps its text pointer, so a pointer to a record goes stale
// while a pointer to its text stays good.
TEST_F(StoreTest, GrowsByTwentyAndMovesTextsWithTheirRecords) {
    EXPECT_EQ(store()->items, nullptr);
    EXPECT_EQ(store()->capacity, 0);
    std::vector<WCHAR*> texts;
    for (int i = 0; i < 20; ++i) {
        WCHAR buffer[8];
        wsprintfW(buffer, TEXT("%d"), i);
        ASSERT_EQ(add(buffer), 0);
        // This is the store's own pointer, not the local buffer, which is overwritten on every
        // pass.
        texts.push_back(store()->items[i].text);
    }
    EXPECT_EQ(store()->capacity, 20);
    // Taken while the array is exactly full, so the next add has to move it.
    ListItem* first = store()->items;
    ASSERT_EQ(add(TEXT("20")), 0);
    EXPECT_EQ(store()->capacity, 40);
    EXPECT_NE(store()->items, first);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(store()->items[i].text, texts[i]) << i;
    EXPECT_EQ(textAt(20), TEXT("20"));
    EXPECT_EQ(send(SLM_GETCOUNT), 21);
}

// An index equal to the count is refused, so an insert can neither append nor put the first item
// into an empty store; SLM_ADDITEM does both. With three items the valid positions are 0 to 2, and
// the item already there moves up: inserting at 2 gives a,b,new,c.
TEST_F(StoreTest, InsertTakesIndicesInsideTheStoreOnly) {
    struct Case {
        int items;
        LONG at;
        LONG result;
        Text after;
    };
    const Case cases[] = {
        {0, 0, SL_ERR_FAIL, TEXT("")},           {0, -1, SL_ERR_FAIL, TEXT("")},
        {3, 3, SL_ERR_FAIL, TEXT("a,b,c")},      {3, -1, SL_ERR_FAIL, TEXT("a,b,c")},
        {3, 0, 0, TEXT("new,a,b,c")},            {3, 2, 0, TEXT("a,b,new,c")},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, so an insert that succeeded can't shift the
        // indices of the next one.
        send(SLM_RESETCONTENT);
        const WCHAR* names[] = {TEXT("a"), TEXT("b"), TEXT("c")};
        for (int i = 0; i < c.items; ++i) add(names[i]);
        ListItem item{0, 0, const_cast<WCHAR*>(TEXT("new"))};
        EXPECT_EQ(send(SLM_INSERTITEM, index(c.at), record(&item)), c.result) << c.at;
        EXPECT_EQ(allTexts(), c.after) << c.items << " items, insert at " << c.at;
    }
}

// Twenty items fill the first block, so this insert must grow the array and shift every record up
// by one. The old last item, at 19, must then be readable at 20.
TEST_F(StoreTest, InsertGrowsTheArrayLikeAdd) {
    for (int i = 0; i < 20; ++i) add(TEXT("x"));
    ListItem item{SLIF_OWNHEIGHT, 33, const_cast<WCHAR*>(TEXT("first"))};
    ASSERT_EQ(send(SLM_INSERTITEM, 0, record(&item)), 0);
    EXPECT_EQ(store()->capacity, 40);
    EXPECT_EQ(textAt(0), TEXT("first"));
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 0), 33);
    EXPECT_EQ(textAt(20), TEXT("x"));
}

// Valid indices run from 0 to count - 1. Deleting the last item moves nothing, while deleting 0 or
// 1 closes the gap without changing the order of the rest.
TEST_F(StoreTest, DeleteRefusesBadIndicesAndMovesTheRestDown) {
    struct Case {
        LONG at;
        LONG result;
        Text after;
    };
    const Case cases[] = {
        {3, SL_ERR_FAIL, TEXT("a,b,c")}, {-1, SL_ERR_FAIL, TEXT("a,b,c")}, {2, 0, TEXT("a,b")},
        {0, 0, TEXT("b,c")},             {1, 0, TEXT("a,c")},
    };
    for (const Case& c : cases) {
        send(SLM_RESETCONTENT);
        add(TEXT("a"));
        add(TEXT("b"), 0x40, 7);
        add(TEXT("c"));
        EXPECT_EQ(send(SLM_DELETEITEM, index(c.at)), c.result) << c.at;
        EXPECT_EQ(allTexts(), c.after) << c.at;
    }
    // The record that moved keeps its flags and height.
    EXPECT_EQ(static_cast<DWORD>(send(SLM_GETITEMFLAGS, 0)), 0u);
    ListItem out{};
    ASSERT_EQ(send(SLM_GETITEM, 0, record(&out)), 0);
    // SLM_GETITEM handed out its own copy of the text, so it is released before the record is
    // filled again below.
    send(SLM_FREEITEM, 0, record(&out));
    send(SLM_RESETCONTENT);
    add(TEXT("a"));
    add(TEXT("b"), 0x40, 7);
    // Removing a moves b from index 1 to 0; its 0x40 and 7 must come along with the text.
    send(SLM_DELETEITEM, 0);
    // The height is read from the record because SLM_GETITEMHEIGHT would answer with the default
    // for an item without SLIF_OWNHEIGHT.
    ASSERT_EQ(send(SLM_GETITEM, 0, record(&out)), 0);
    EXPECT_EQ(out.flags, 0x40u);
    EXPECT_EQ(out.height, 7);
    send(SLM_FREEITEM, 0, record(&out));
}

// The search is case-sensitive, compares whole texts and includes the start index. A negative
// start begins at 0, while a start at or past the count is refused before anything is compared,
// which is why the empty store answers differently to -5 and 0. From start 1, abc passes over ABC
// and abcd and is found at 3.
TEST_F(StoreTest, FindComparesWholeTextsFromTheStartIndex) {
    struct Case {
        bool filled;
        LONG start;
        const WCHAR* key;
        LONG result;
    };
    const Case cases[] = {
        {false, -5, TEXT("abc"), -1},
        {false, 0, TEXT("abc"), SL_ERR_FAIL},
        {true, 5, TEXT("abc"), SL_ERR_FAIL},  // start = count
        {true, -5, TEXT("abc"), 0},
        {true, 1, TEXT("abc"), 3},
        {true, 3, TEXT("abc"), 3},  // a match at the start itself
        {true, 0, TEXT("ABC"), 1},
        {true, 0, TEXT("abcd"), 2},
        {true, 0, TEXT("ab"), -1},
        {true, 0, TEXT(""), 4},       // a missing text counts as the empty string
        {true, 0, nullptr, 4},   // and so does a missing key text
        {true, 0, TEXT("a\nb"), -1},
    };
    for (const Case& c : cases) {
        send(SLM_RESETCONTENT);
        if (c.filled) {
            add(TEXT("abc"));
            add(TEXT("ABC"));
            add(TEXT("abcd"));
            add(TEXT("abc"));
            add(nullptr);
        }
        // No stored item has this flag and height, so a hit shows that only the text is compared.
        ListItem key{SLIF_OWNHEIGHT, 99, const_cast<WCHAR*>(c.key)};
        EXPECT_EQ(send(SLM_FINDSTRING, index(c.start), record(&key)), c.result)
            << "start " << c.start << " filled " << c.filled;
    }
}

// The counterpart of the case above: there a missing text was stored, here an empty one is, and a
// null key finds either.
TEST_F(StoreTest, FindWithAMissingKeyTextMatchesAnEmptyStoredText) {
    add(TEXT("abc"));
    add(TEXT(""));
    ListItem key{0, 0, nullptr};
    EXPECT_EQ(send(SLM_FINDSTRING, 0, record(&key)), 1);
}

TEST_F(StoreTest, FlagsKeepEveryBitAndABadIndexReadsZero) {
    add(TEXT("a"));
    const DWORD patterns[] = {0xFFFFFFFFu, 0x80000001u, SLIF_OWNHEIGHT, 0u};
    for (DWORD bits : patterns) {
        // The pattern passes through LONG, so a set top bit is sign-extended in a wider LPARAM;
        // casting the answer back to DWORD leaves just the 32 flag bits to compare.
        EXPECT_EQ(send(SLM_SETITEMFLAGS, 0, static_cast<LPARAM>(static_cast<LONG>(bits))), 0);
        EXPECT_EQ(static_cast<DWORD>(send(SLM_GETITEMFLAGS, 0)), bits);
    }
    EXPECT_EQ(send(SLM_SETITEMFLAGS, 1, 5), SL_ERR_FAIL);
    EXPECT_EQ(send(SLM_SETITEMFLAGS, index(-1), 5), SL_ERR_FAIL);
    // A bad index reads as 0, which a caller can't tell from an item that has no flags set.
    EXPECT_EQ(send(SLM_GETITEMFLAGS, 1), 0);
    EXPECT_EQ(send(SLM_GETITEMFLAGS, index(-1)), 0);
}

// Two layers are checked. The operation gives the raw height when SLIF_OWNHEIGHT is set and -1
// when it isn't; the message then replaces a negative answer with the default. So an own height of
// 0 stands, while -5 comes out of the operation unchanged but ends up as 20.
TEST_F(StoreTest, HeightSlotAnswersOwnHeightsOnlyWithTheFlag) {
    struct Case {
        DWORD flags;
        LONG height;
        LONG slot;       // what the height operation answers
        LONG effective;  // what SLM_GETITEMHEIGHT gives, default 20
    };
    const Case cases[] = {
        {SLIF_OWNHEIGHT, 30, 30, 30}, {0, 30, -1, 20},   {SLIF_OWNHEIGHT, 0, 0, 0},
        {SLIF_OWNHEIGHT, -5, -5, 20}, {0x40, 30, -1, 20},
    };
    // Index -1 addresses the list's default height rather than an item. It is set once, before the
    // loop, because a reset leaves it in place.
    send(SLM_SETITEMHEIGHT, index(-1), 20);
    for (const Case& c : cases) {
        send(SLM_RESETCONTENT);
        add(TEXT("a"), c.flags, c.height);
        EXPECT_EQ(state()->ops.getHeight(store(), 0), c.slot) << c.flags << "/" << c.height;
        EXPECT_EQ(send(SLM_GETITEMHEIGHT, 0), c.effective) << c.flags << "/" << c.height;
    }
    EXPECT_EQ(state()->ops.getHeight(store(), 1), SL_ERR_FAIL);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 1), 20);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, index(-1)), 20);
}

// Setting a height doesn't switch it on: 45 is stored, yet the item still measures 20 until
// SLIF_OWNHEIGHT is set, and then the stored value shows without being sent again.
TEST_F(StoreTest, SetHeightStoresTheValueButLeavesTheFlag) {
    add(TEXT("a"));
    send(SLM_SETITEMHEIGHT, index(-1), 20);
    EXPECT_EQ(send(SLM_SETITEMHEIGHT, 0, 45), 0);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 0), 20);
    ListItem out{};
    ASSERT_EQ(send(SLM_GETITEM, 0, record(&out)), 0);
    EXPECT_EQ(out.height, 45);
    EXPECT_EQ(out.flags, 0u);
    send(SLM_FREEITEM, 0, record(&out));
    send(SLM_SETITEMFLAGS, 0, SLIF_OWNHEIGHT);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 0), 45);
    EXPECT_EQ(send(SLM_SETITEMHEIGHT, 1, 40), SL_ERR_FAIL);  // count
    // The first negative index to be refused is -2, since -1 means the default height.
    EXPECT_EQ(send(SLM_SETITEMHEIGHT, index(-2), 40), SL_ERR_FAIL);
}

// The caller owns the text it is handed and gives it back with SLM_FREEITEM, which also zeroes the
// record. The height comes out raw, so -3 is not replaced by the default here.
TEST_F(StoreTest, GetItemHandsOutAFreshCopyThatFreeItemReleases) {
    add(TEXT("line one\nline two"), 0x1234, -3);
    ListItem out{};
    ASSERT_EQ(send(SLM_GETITEM, 0, record(&out)), 0);
    EXPECT_EQ(out.flags, 0x1234u);
    EXPECT_EQ(out.height, -3);
    EXPECT_EQ(textOf(out.text), TEXT("line one\nline two"));
    EXPECT_NE(out.text, store()->items[0].text);
    EXPECT_EQ(send(SLM_FREEITEM, 0, record(&out)), 0);
    EXPECT_EQ(out.flags, 0u);
    EXPECT_EQ(out.height, 0);
    EXPECT_EQ(out.text, nullptr);
    // Releasing the copy must leave the stored text untouched.
    EXPECT_EQ(textAt(0), TEXT("line one\nline two"));
}

TEST_F(StoreTest, GetItemOfABadIndexLeavesTheRecordAlone) {
    add(TEXT("a"));
    // A local array, so this record must never go to SLM_FREEITEM; the test only checks that the
    // failed call wrote to none of its three fields.
    WCHAR sentinel[] = TEXT("keep");
    for (LONG bad : {1, -1}) {
        ListItem out{7, 8, sentinel};
        EXPECT_EQ(send(SLM_GETITEM, index(bad), record(&out)), SL_ERR_FAIL);
        EXPECT_EQ(out.flags, 7u);
        EXPECT_EQ(out.height, 8);
        EXPECT_EQ(out.text, sentinel);
    }
}

// A missing text stays null instead of becoming an empty string, and releasing such a record still
// clears its flags and height.
TEST_F(StoreTest, AnItemWithoutTextIsHandedOutWithoutOne) {
    add(nullptr, 3, 4);
    ListItem out{};
    ASSERT_EQ(send(SLM_GETITEM, 0, record(&out)), 0);
    EXPECT_EQ(out.text, nullptr);
    EXPECT_EQ(send(SLM_FREEITEM, 0, record(&out)), 0);
    EXPECT_EQ(out.flags, 0u);
    EXPECT_EQ(out.height, 0);
}

// The second list is empty and never held the item, so the release can depend only on the record
// itself.
TEST_F(StoreTest, FreeItemNeedsNoStoreSoAnyListReleasesTheRecord) {
    add(TEXT("from the first list"));
    HWND other = createList();
    ListItem out{};
    ASSERT_EQ(send(SLM_GETITEM, 0, record(&out)), 0);
    EXPECT_EQ(sendTo(other, SLM_FREEITEM, 0, record(&out)), 0);
    EXPECT_EQ(out.text, nullptr);
    DestroyWindow(other);
}

// A refused index, here the count and -1, must leave the old text and height as they were. A
// successful call replaces the text even with null: the old one is dropped, not kept.
TEST_F(StoreTest, SetItemReplacesEveryFieldOrNothing) {
    add(TEXT("old"), SLIF_OWNHEIGHT, 30);
    add(TEXT("other"));
    ListItem item{0x10, 12, const_cast<WCHAR*>(TEXT("new"))};
    EXPECT_EQ(send(SLM_SETITEM, 2, record(&item)), SL_ERR_FAIL);
    EXPECT_EQ(send(SLM_SETITEM, index(-1), record(&item)), SL_ERR_FAIL);
    EXPECT_EQ(allTexts(), TEXT("old,other"));
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 0), 30);

    EXPECT_EQ(send(SLM_SETITEM, 0, record(&item)), 0);
    EXPECT_EQ(allTexts(), TEXT("new,other"));
    EXPECT_EQ(static_cast<DWORD>(send(SLM_GETITEMFLAGS, 0)), 0x10u);

    ListItem none{0, 0, nullptr};
    EXPECT_EQ(send(SLM_SETITEM, 0, record(&none)), 0);
    EXPECT_EQ(store()->items[0].text, nullptr);
    EXPECT_EQ(textAt(0), TEXT("(none)"));
}

// One buffer serves every call and is overwritten in between, so a store that kept the pointer
// would show scribble three times. The order follows from the calls: added goes to 0, inserted
// pushes it to 1, set lands at 2 and is then replaced there.
TEST_F(StoreTest, TheCallersBufferIsFreeAsSoonAsTheCallReturns) {
    WCHAR buffer[16];
    ListItem item{0, 0, buffer};
    lstrcpyW(buffer, TEXT("added"));
    send(SLM_ADDITEM, 0, record(&item));
    lstrcpyW(buffer, TEXT("inserted"));
    send(SLM_INSERTITEM, 0, record(&item));
    lstrcpyW(buffer, TEXT("set"));
    send(SLM_ADDITEM, 0, record(&item));
    lstrcpyW(buffer, TEXT("replaced"));
    send(SLM_SETITEM, 2, record(&item));
    lstrcpyW(buffer, TEXT("scribble"));
    EXPECT_EQ(allTexts(), TEXT("inserted,added,replaced"));
    for (LONG i = 0; i < 3; ++i) EXPECT_NE(store()->items[i].text, buffer);
}

// The operation returns a new array that the caller must delete[]. Unlike SLM_GETITEM it turns a
// missing text into an empty string, so null is left to mean a bad index.
TEST_F(StoreTest, GetTextGivesAFreshStringEveryTime) {
    add(nullptr);
    add(TEXT("text"));
    SlotGetTextFn getText = state()->ops.getText;
    WCHAR* first = getText(store(), 0, 0);
    WCHAR* second = getText(store(), 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first[0], 0);
    WCHAR* text = getText(store(), 1, DT_WORDBREAK);
    EXPECT_EQ(textOf(text), TEXT("text"));
    EXPECT_NE(text, store()->items[1].text);
    delete[] first;
    delete[] second;
    delete[] text;
    EXPECT_EQ(getText(store(), 2, 0), nullptr);
    EXPECT_EQ(getText(store(), -1, 0), nullptr);
}

// A reset returns the items and the capacity to their state before the first add, but the view is
// not adjusted: top index 20 and selection 24 outlive the 25 items they pointed into, so code that
// uses them must check them against the count.
TEST_F(StoreTest, ResetEmptiesTheStoreAndKeepsEverythingElse) {
    EXPECT_EQ(send(SLM_RESETCONTENT), 0);  // a store that never held an item
    EXPECT_EQ(store()->items, nullptr);
    for (int i = 0; i < 25; ++i) add(TEXT("x"));
    send(SLM_SETTOPINDEX, 20);
    send(SLM_SETCURSEL, 24);
    send(SLM_SETOPTIONS, 0, SLO_LOOP | SLO_SHADOW);
    send(SLM_SETCOLOR(SLC_LINE), 0, 0x123456);
    // A copy taken before the reset, so that the whole operation table can be compared byte for
    // byte afterwards.
    ItemOps ops = state()->ops;
    EXPECT_EQ(send(SLM_RESETCONTENT), 0);
    EXPECT_EQ(send(SLM_GETCOUNT), 0);
    EXPECT_EQ(store()->items, nullptr);
    EXPECT_EQ(store()->capacity, 0);
    // The growth step has to survive, because the next add grows the array from a capacity of 0
    // again.
    EXPECT_EQ(store()->growBy, STORE_GROW_BY);
    EXPECT_EQ(send(SLM_GETTOPINDEX), 20);
    EXPECT_EQ(send(SLM_GETCURSEL), 24);
    EXPECT_EQ(send(SLM_GETOPTIONS, ~WPARAM{0}), SLO_LOOP | SLO_SHADOW);
    EXPECT_EQ(static_cast<COLORREF>(send(SLM_GETCOLOR(SLC_LINE))), 0x123456u);
    EXPECT_EQ(std::memcmp(&ops, &state()->ops, sizeof ops), 0);
}

}  // namespace
