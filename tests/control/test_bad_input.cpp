// Bad input through the list's messages: a bad index, a null record or slot, sent from the
// list's own thread and from another one. Every case gets the interface's own answer, the items
// are unchanged, and a message from another thread is answered on the list's thread. The same
// table runs on the device and, built for Windows, under Wine.
#include "tests/control/list_window.h"

namespace {

using listtest::ListWindowTest;
using listtest::Text;

LONG nothing(ItemStore*) { return 0; }

struct BadCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool record;   // lParam is a valid record of the message's kind
    LRESULT expected;
};

// Three items, a, b and c, at the default height of 20 pixels.
const BadCase BAD_CASES[] = {
    {"delete beyond the last item", SLM_DELETEITEM, 3, false, SL_ERR_FAIL},
    {"delete at -1", SLM_DELETEITEM, static_cast<WPARAM>(-1), false, SL_ERR_FAIL},
    {"insert at the count (appending is SLM_ADDITEM's)", SLM_INSERTITEM, 3, true, SL_ERR_FAIL},
    {"insert a null record", SLM_INSERTITEM, 0, false, SL_ERR_FAIL},
    {"add a null record", SLM_ADDITEM, 0, false, SL_ERR_FAIL},
    {"find with a null key", SLM_FINDSTRING, 0, false, SL_ERR_FAIL},
    {"find from the count", SLM_FINDSTRING, 3, true, SL_ERR_FAIL},
    {"get a bad index", SLM_GETITEM, 7, true, SL_ERR_FAIL},
    {"get into a null record", SLM_GETITEM, 0, false, SL_ERR_FAIL},
    {"set a bad index", SLM_SETITEM, static_cast<WPARAM>(-2), true, SL_ERR_FAIL},
    {"set from a null record", SLM_SETITEM, 0, false, SL_ERR_FAIL},
    {"free a null record", SLM_FREEITEM, 0, false, SL_ERR_FAIL},
    {"flags of a bad index", SLM_GETITEMFLAGS, 9, false, 0},
    {"set flags of a bad index", SLM_SETITEMFLAGS, 9, false, SL_ERR_FAIL},
    {"height of a bad index: the default", SLM_GETITEMHEIGHT, 99, false, 20},
    {"set the height of a bad index", SLM_SETITEMHEIGHT, 99, false, SL_ERR_FAIL},
    {"a rectangle into null", SLM_GETITEMRECT, 0, false, SL_ERR_FAIL},
    {"top index at the count", SLM_SETTOPINDEX, 3, false, -1},
    {"selection at -1", SLM_SETCURSEL, static_cast<WPARAM>(-1), false, -1},
    {"a slot beyond the table", SLM_SETOP, SLOT_TOTAL, true, SL_ERR_FAIL},
    {"read a slot beyond the table", SLM_GETOP, SLOT_TOTAL, false, 0},
};

// The message's lParam: a record of the right kind, or null.
LPARAM parameterOf(const BadCase& c) {
    static ListItem item{0, 0, const_cast<WCHAR*>(TEXT("new"))};
    static ListItem out{};
    if (!c.record) return 0;
    switch (c.message) {
    case SLM_GETITEM: return reinterpret_cast<LPARAM>(&out);
    case SLM_SETOP: return reinterpret_cast<LPARAM>(&nothing);
    default: return reinterpret_cast<LPARAM>(&item);
    }
}

class BadInputTest : public ListWindowTest {
protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        send(SLM_SETITEMHEIGHT, index(-1), 20);
        for (const WCHAR* text : {TEXT("a"), TEXT("b"), TEXT("c")}) add(text);
    }

    void expectUnchanged() {
        EXPECT_EQ(allTexts(), Text(TEXT("a,b,c")));
        EXPECT_EQ(send(SLM_GETTOPINDEX), 0);
        EXPECT_EQ(send(SLM_GETCURSEL), 0);
    }
};

TEST_F(BadInputTest, EachBadMessageGetsTheInterfacesAnswer) {
    for (const BadCase& c : BAD_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageW(list, c.message, c.wParam, parameterOf(c)), c.expected);
        expectUnchanged();
    }
}

// The sender blocks until the list's thread has answered; that thread keeps serving its queue
// meanwhile, as any thread with windows does.
struct Sender {
    HWND list;
    LRESULT results[sizeof BAD_CASES / sizeof BAD_CASES[0]];
    DWORD countedOn;  // the thread that ran SLOT_COUNT's operation
};

Sender* currentSender = nullptr;

LONG countingThread(ItemStore* store) {
    currentSender->countedOn = GetCurrentThreadId();
    return store->count;
}

DWORD WINAPI sendAll(LPVOID parameter) {
    Sender* sender = static_cast<Sender*>(parameter);
    for (size_t i = 0; i < sizeof BAD_CASES / sizeof BAD_CASES[0]; ++i) {
        const BadCase& c = BAD_CASES[i];
        sender->results[i] = SendMessageW(sender->list, c.message, c.wParam, parameterOf(c));
    }
    SendMessageW(sender->list, SLM_GETCOUNT, 0, 0);
    return 0;
}

TEST_F(BadInputTest, FromAnotherThreadTheAnswersAreTheSame) {
    Sender sender{list, {}, 0};
    currentSender = &sender;
    send(SLM_SETOP, SLOT_COUNT, reinterpret_cast<LPARAM>(&countingThread));
    HANDLE thread = CreateThread(nullptr, 0, sendAll, &sender, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    CloseHandle(thread);
    send(SLM_SETOP, SLOT_COUNT, reinterpret_cast<LPARAM>(&storeCount));
    currentSender = nullptr;
    for (size_t i = 0; i < sizeof BAD_CASES / sizeof BAD_CASES[0]; ++i) {
        EXPECT_EQ(sender.results[i], BAD_CASES[i].expected) << BAD_CASES[i].name;
    }
    EXPECT_EQ(sender.countedOn, GetCurrentThreadId());
    expectUnchanged();
}

}  // namespace
