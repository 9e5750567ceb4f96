// Single instance across programs, as a program meets it: two processes on one named device,
// the second finding the first's window with FindWindowW and bringing it to the front with
// SetForegroundWindow(found | 1), while programs on other device names stay unseen.
#include "platform/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const WCHAR* const HOST_CLASS = u"RendezvousHost";
const WCHAR* const HOST_TITLE = u"Navuro";
// Guards only against a broken peer hanging the test; never reached when things work.
constexpr int FAILURE_GUARD_MS = 30000;

LRESULT CALLBACK hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND makeWindow(const WCHAR* title) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = HOST_CLASS;
    RegisterClassW(&wc);  // 0 the second time: the class is already there
    return CreateWindowExW(0, HOST_CLASS, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, wc.hInstance, nullptr);
}

bool readWithGuard(int fd, char* c) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, FAILURE_GUARD_MS) == 1 && read(fd, c, 1) == 1;
}

dev::Config realTime() { return dev::Config{}; }

class SharedDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/rdv-device-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        runtime_ = tmpl;
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
        if (const char* old = std::getenv("XDG_CACHE_HOME")) savedCache_ = old;
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        setenv("XDG_CACHE_HOME", (runtime_ + "/cache").c_str(), 1);
    }
    void TearDown() override {
        if (peer_ > 0) {
            ::close(control_);
            int status = 0;
            waitpid(peer_, &status, 0);
            ::close(reports_);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first program ends cleanly";
        }
        if (dev::running()) {
            dev::setSharedName("");
            dev::stop();
        }
        for (auto [name, saved] : {std::pair{"XDG_RUNTIME_DIR", &saved_}, std::pair{"XDG_CACHE_HOME", &savedCache_}}) {
            if (saved->empty())
                unsetenv(name);
            else
                setenv(name, saved->c_str(), 1);
        }
        std::error_code ec;
        // The stand-ins the test's records name live in /tmp.
        for (const auto& entry : fs::directory_iterator(fs::path(runtime_) / "cache" / "swipelist", ec))
            if (entry.is_symlink(ec)) fs::remove_all(fs::read_symlink(entry.path(), ec), ec);
        fs::remove_all(runtime_, ec);
    }

    // The first program: a window HOST_CLASS / HOST_TITLE with another window of its own in
    // front of it. It reports 'r' when it is up and 'f' once its window is the foreground.
    void startFirstProgram(const std::string& device) {
        int reports[2], control[2];
        ASSERT_EQ(pipe(reports), 0);
        ASSERT_EQ(pipe(control), 0);
        peer_ = fork();
        ASSERT_GE(peer_, 0);
        if (peer_ == 0) {
            ::close(reports[0]);
            ::close(control[1]);
            dev::start(realTime());
            dev::setSharedName(device);
            HWND target = makeWindow(HOST_TITLE);
            HWND cover = makeWindow(u"Cover");
            SetForegroundWindow(cover);
            int code = target && cover && GetForegroundWindow() == cover ? 0 : 3;
            (void)!write(reports[1], "r", 1);
            bool told = false;
            for (;;) {
                dev::pump();
                if (!told && GetForegroundWindow() == target) {
                    (void)!write(reports[1], "f", 1);
                    told = true;
                }
                pollfd p{control[0], POLLIN, 0};
                if (poll(&p, 1, 5) == 1) break;  // the test closed its end: time to go
            }
            dev::setSharedName("");
            dev::stop();
            _exit(code);
        }
        ::close(reports[1]);
        ::close(control[0]);
        reports_ = reports[0];
        control_ = control[1];
        char c = 0;
        ASSERT_TRUE(readWithGuard(reports_, &c));
        ASSERT_EQ(c, 'r');
    }

    std::string runtime_;
    std::string saved_, savedCache_;
    pid_t peer_ = 0;
    int reports_ = -1;
    int control_ = -1;
};

TEST_F(SharedDeviceTest, SecondProgramBringsTheFirstToTheFront) {
    startFirstProgram("phone");
    dev::start(realTime());
    dev::setSharedName("phone");

    HWND found = FindWindowW(HOST_CLASS, HOST_TITLE);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(FindWindowW(nullptr, HOST_TITLE), found);
    EXPECT_EQ(FindWindowW(HOST_CLASS, u"Elsewhere"), nullptr);

    EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(found) | 1)));
    char c = 0;
    ASSERT_TRUE(readWithGuard(reports_, &c));
    EXPECT_EQ(c, 'f');
}

TEST_F(SharedDeviceTest, LocalWindowsComeFirstAndOtherDevicesStayApart) {
    startFirstProgram("phone");
    dev::start(realTime());

    EXPECT_EQ(FindWindowW(HOST_CLASS, HOST_TITLE), nullptr) << "a device of its own sees no one";
    dev::setSharedName("tablet");
    EXPECT_EQ(FindWindowW(HOST_CLASS, HOST_TITLE), nullptr);

    dev::setSharedName("phone");
    HWND mine = makeWindow(HOST_TITLE);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(FindWindowW(HOST_CLASS, HOST_TITLE), mine);
}

// A base the user opened to others is not used: a program started after that meets later ones
// in a stand-in, apart from the one started before.
TEST_F(SharedDeviceTest, UnsafeDirectoryLeavesADeviceOfItsOwn) {
    startFirstProgram("phone");
    chmod((fs::path(runtime_) / "swipelist").c_str(), 0755);
    dev::start(realTime());
    dev::setSharedName("phone");
    EXPECT_EQ(FindWindowW(HOST_CLASS, HOST_TITLE), nullptr);
    HWND mine = makeWindow(HOST_TITLE);
    EXPECT_EQ(FindWindowW(HOST_CLASS, HOST_TITLE), mine) << "the program runs on";
}

}  // namespace
