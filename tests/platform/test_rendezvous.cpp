// Programs meeting on a named device: a second process finds and raises the first's window,
// other device names stay apart, stale and hung peers are survived, and a directory that is
// not private is refused. Each test runs in its own runtime directory.
#include "platform/backend/rendezvous/endpoint.h"
#include "platform/backend/rendezvous/private_dir.h"
#include "platform/backend/rendezvous/wire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/fsuid.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using rendezvous::Endpoint;
using rendezvous::LocalWindows;

namespace {

// Tests how programs that open the same device name find and raise each other's windows through
// socket files in a runtime directory. The fixture gives each test a fresh XDG_RUNTIME_DIR and can
// fork a peer that opens an endpoint, reports over one pipe and lives until the other is closed.
// The tests then open an Endpoint in their own process and check its answers against a peer that
// is alive, gone, killed, silent or run by another user. The last tests cover how device names
// become directory names and which directories are refused. The directory must be set before an
// endpoint opens or a peer is forked, since both take it from the environment.
constexpr uint64_t PEER_WINDOW = 0x10040;  // the handle the peer answers for its window
const char16_t* const PEER_CLASS = u"navuro";
const char16_t* const PEER_TITLE = u"Navuro";
// Guards only against a broken peer hanging the test; never reached when things work.
constexpr int FAILURE_GUARD_MS = 30000;

// Compares the text, where == on the two pointers would compare addresses. Neither may be null.
bool equal(const char16_t* a, const char16_t* b) { return std::u16string_view(a) == b; }

// For an endpoint that only asks others: it has no window to offer and ignores raises.
LocalWindows noWindows() {
    return {.find = [](const char16_t*, const char16_t*) -> uint64_t { return 0; }, .raise = [](uint64_t) {}};
}

// False on a timeout, at the end of the pipe, or on fewer bytes than asked for. The peer writes
// each report in one small write, so a report arrives whole.
bool readWithGuard(int fd, void* data, size_t size) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, FAILURE_GUARD_MS) != 1) return false;
    return read(fd, data, size) == static_cast<ssize_t>(size);
}

// Above zero, peer_ is the running child, and reports_ and control_ are then open pipe ends.
// Ending the child sets peer_ back to 0, so TearDown does not end it a second time.
class RendezvousTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/rdv-test-XXXXXX";
        // mkdtemp writes the chosen name into its argument, so this has to be an array of our own.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        runtime_ = tmpl;
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied, because the setenv below may invalidate the pointer getenv returned.
        if (old) saved_ = old;
        // Tells a variable that was not set from one that was set but empty, so TearDown can
        // restore either.
        hadSaved_ = old != nullptr;
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        // Ends a peer the test left running before its directory is removed.
        if (peer_ > 0) stopPeer();
        if (hadSaved_)
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        fs::remove_all(runtime_, ec);
    }

    // A second program on the device: a child process whose one window is PEER_CLASS /
    // PEER_TITLE and which reports on a pipe the handle of every raise it is asked for.
    void startPeer(const std::string& device) {
        // The peer writes its reports to ready. Nothing is ever written to control: closing its
        // write end is the signal to stop.
        int ready[2], control[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(control), 0);
        peer_ = fork();
        ASSERT_GE(peer_, 0);
        // The child closes the ends it does not use. If it kept control[1], its own copy would
        // hold the pipe open and its read would never see the end.
        if (peer_ == 0) {
            ::close(ready[0]);
            ::close(control[1]);
            int report = ready[1];
            LocalWindows local{
                .find = [](const char16_t* cls, const char16_t* title) -> uint64_t {
                    // A null class or title matches any, and is tested first because equal needs
                    // both pointers.
                    bool match = (!cls || equal(cls, PEER_CLASS)) && (!title || equal(title, PEER_TITLE));
                    return match ? PEER_WINDOW : 0;
                },
                .raise = [report](uint64_t h) { (void)!write(report, &h, sizeof h); },
            };
            Endpoint endpoint;
            std::string why;
            char ok = endpoint.open(device, local, &why) ? 'y' : 'n';
            (void)!write(report, &ok, 1);
            char c;
            while (read(control[0], &c, 1) > 0) {
            }  // until the test closes its end
            endpoint.close();
            // _exit rather than exit or a return, so the child neither goes on with the remaining
            // tests nor runs the parent's exit handlers.
            _exit(0);
        }
        ::close(ready[1]);
        ::close(control[0]);
        reports_ = ready[0];
        control_ = control[1];
        char ok = 0;
        ASSERT_TRUE(readWithGuard(reports_, &ok, 1));
        ASSERT_EQ(ok, 'y');
    }
    // Ends the peer the way a program ends: it closes its endpoint and exits.
    void stopPeer() {
        ::close(control_);
        int status = 0;
        // Once this returns, the peer has closed its endpoint, so a later find cannot catch it
        // halfway.
        waitpid(peer_, &status, 0);
        ::close(reports_);
        peer_ = 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The peer killed without a chance to clean up: its socket file stays behind.
    void killPeer() {
        // SIGKILL cannot be caught, so endpoint.close() never runs.
        kill(peer_, SIGKILL);
        // Waits until the process is really gone and its sockets are closed, so that what remains
        // is only the file.
        waitpid(peer_, nullptr, 0);
        ::close(control_);
        ::close(reports_);
        peer_ = 0;
    }

    std::string runtime_;
    std::string saved_;
    bool hadSaved_ = false;
    pid_t peer_ = 0;
    int reports_ = -1;
    int control_ = -1;
};

// Follows one handle all the way: the peer's PEER_WINDOW comes back from find as a local proxy,
// and raising the proxy delivers PEER_WINDOW to the peer again.
TEST_F(RendezvousTest, SecondProgramFindsAndRaisesTheFirst) {
    startPeer("phone");
    Endpoint second;
    std::string why;
    ASSERT_TRUE(second.open("phone", noWindows(), &why)) << why;

    uintptr_t found = second.find(PEER_CLASS, PEER_TITLE);
    ASSERT_NE(found, 0u);
    EXPECT_TRUE(Endpoint::isProxy(found));
    EXPECT_EQ(found % 4, 0u);  // room for the caller's "| 1"
    EXPECT_EQ(second.find(PEER_CLASS, nullptr), found) << "a null title matches any; the same window, the same proxy";
    EXPECT_EQ(second.find(PEER_CLASS, u"Other"), 0u);
    EXPECT_EQ(second.find(u"navur", PEER_TITLE), 0u);

    // Raise must accept the proxy with and without the caller's low bit.
    for (uintptr_t asked : {found | 1, found}) {
        ASSERT_TRUE(second.raise(asked));
        uint64_t raised = 0;
        // Waits for the peer's report, which shows that the raise reached the other process and
        // was not merely sent.
        ASSERT_TRUE(readWithGuard(reports_, &raised, sizeof raised));
        EXPECT_EQ(raised, PEER_WINDOW);
    }
    EXPECT_FALSE(second.raise(PEER_WINDOW)) << "a handle that no find gave out is not a proxy";

    // From here the proxy outlives its program, and both find and raise have to notice.
    stopPeer();
    EXPECT_EQ(second.find(PEER_CLASS, PEER_TITLE), 0u);
    EXPECT_FALSE(second.raise(found | 1)) << "the program is gone";
}

TEST_F(RendezvousTest, OtherDeviceNamesDoNotMeet) {
    startPeer("phone");
    // A longer name, one that differs only in case, and an unrelated one: names must match
    // exactly.
    for (const char* other : {"phone2", "Phone", "tablet"}) {
        Endpoint elsewhere;
        std::string why;
        ASSERT_TRUE(elsewhere.open(other, noWindows(), &why)) << why;
        EXPECT_EQ(elsewhere.find(PEER_CLASS, PEER_TITLE), 0u) << other;
    }
}

TEST_F(RendezvousTest, DeadProgramsSocketIsRemoved) {
    startPeer("phone");
    Endpoint second;
    std::string why;
    ASSERT_TRUE(second.open("phone", noWindows(), &why)) << why;
    // Built before killPeer, which sets peer_ to 0. The socket file is named after the process id.
    std::string left = second.directory() + "/" + std::to_string(peer_) + ".sock";
    killPeer();
    // symlink_status looks at the name itself and does not follow it, so anything left under that
    // name would count.
    ASSERT_TRUE(fs::exists(fs::symlink_status(left)));
    // The same find that gets no answer from the dead socket also removes it, as the next check
    // shows.
    EXPECT_EQ(second.find(PEER_CLASS, PEER_TITLE), 0u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(left)));
}

TEST_F(RendezvousTest, HungPeerCostsOneTimeout) {
    Endpoint first;
    std::string why;
    ASSERT_TRUE(first.open("phone", noWindows(), &why)) << why;
    // A program that listens but never answers: connections queue in its backlog.
    std::string path = first.directory() + "/999999.sock";
    // A bare socket stands in for the program. With no accept, a connection still succeeds through
    // the backlog and the request is never answered, so find has to give up by itself.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);

    EXPECT_EQ(first.find(PEER_CLASS, PEER_TITLE), 0u);
    EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << "a slow program is not a dead one";
    ::close(fd);
}

TEST_F(RendezvousTest, OwnWindowsAreNotAskedOfOurselves) {
    Endpoint only;
    std::string why;
    std::atomic<int> asked{0};
    // Counts the call and then claims a match, so asking ourselves would show both in the count
    // and in the result of find.
    LocalWindows local{.find = [&](const char16_t*, const char16_t*) -> uint64_t { return ++asked, PEER_WINDOW; },
                       .raise = [](uint64_t) {}};
    ASSERT_TRUE(only.open("phone", local, &why)) << why;
    EXPECT_EQ(only.find(PEER_CLASS, PEER_TITLE), 0u);
    EXPECT_EQ(asked.load(), 0);
}

TEST_F(RendezvousTest, CloseRemovesTheSocketFile) {
    Endpoint e;
    std::string why;
    ASSERT_TRUE(e.open("phone", noWindows(), &why)) << why;
    std::string path = e.directory() + "/" + std::to_string(getpid()) + ".sock";
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // No permission bits for the group or for others.
    EXPECT_EQ(st.st_mode & 077, 0u);
    e.close();
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    // Closing a second time must be harmless.
    e.close();
}

// Asks the endpoint behind path for PEER_CLASS, then to raise PEER_WINDOW, from a child
// process running as the given user; the child's exit code is the number of answers it got.
int answersForUser(const std::string& path, uid_t uid) {
    // The uid is changed in a child, so the test process keeps its own.
    pid_t child = fork();
    if (child == 0) {
        // The file system is still reached as root (fsuid 0), so only the peer check stands
        // between this process and the socket.
        if (uid != 0 && (setresgid(65534, 65534, 0) != 0 || setresuid(uid, uid, 0) != 0)) _exit(100);
        // Changing the effective uid changed the file system uid with it. The saved uid is still
        // 0, which allows this to be set back.
        if (uid != 0) setfsuid(0);
        int answers = 0;
        // Each request gets a connection of its own, so the result is between 0 and 2.
        for (rendezvous::Op op : {rendezvous::Op::Find, rendezvous::Op::Raise}) {
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
            // Like 100 above, 101 lies outside 0..2, so a failed setup cannot pass for an endpoint
            // that gave no answer.
            if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(101);
            rendezvous::Request request;
            request.op = op;
            request.className = std::u16string(PEER_CLASS);
            request.handle = PEER_WINDOW;
            auto deadline = rendezvous::Clock::now() + std::chrono::milliseconds(FAILURE_GUARD_MS);
            rendezvous::Reply reply;
            if (rendezvous::writeRequest(fd, request, deadline) && rendezvous::readReply(fd, &reply, deadline))
                ++answers;
            close(fd);
        }
        _exit(answers);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code; -1 matches no expected count.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RendezvousTest, AnotherUsersProgramGetsNoAnswer) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // Atomic because the endpoint calls back on another thread: the test's own is blocked in
    // waitpid while the child asks.
    std::atomic<int> finds{0}, raises{0};
    LocalWindows local{.find = [&](const char16_t*, const char16_t*) -> uint64_t { return ++finds, PEER_WINDOW; },
                       .raise = [&](uint64_t) { ++raises; }};
    Endpoint first;
    std::string why;
    ASSERT_TRUE(first.open("phone", local, &why)) << why;
    std::string path = first.directory() + "/" + std::to_string(getpid()) + ".sock";

    EXPECT_EQ(answersForUser(path, 65534), 0);
    EXPECT_EQ(finds.load(), 0);
    EXPECT_EQ(raises.load(), 0);
    // The same requests on the same path with only the uid changed, so the zero above comes from
    // who asked and not from a malformed request.
    EXPECT_EQ(answersForUser(path, 0), 2) << "the same user is answered";
    EXPECT_EQ(finds.load(), 1);
    EXPECT_EQ(raises.load(), 1);
}

// ---- the private directory -------------------------------------------------------------------

TEST(RendezvousNames, EncodedIntoOneSafeFileName) {
    // Bytes that could leave the directory or clash are written as % and two hex digits, one for
    // each UTF-8 byte, so the two characters of 端末 become six groups. The % is escaped too, which
    // keeps "a/b" (a%2Fb) apart from "a%2Fb" (a%252Fb). An empty result means the name is refused.
    struct Row {
        std::string name, encoded;
    } rows[] = {
        {"phone", "phone"},
        {"my-device_2", "my-device_2"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"../../etc", "%2E%2E%2F%2E%2E%2Fetc"},
        {"a/b", "a%2Fb"},
        {"a%2Fb", "a%252Fb"},  // distinct from the row above
        {"端末", "%E7%AB%AF%E6%9C%AB"},
        {"", ""},
        {std::string(100, 'x'), ""},  // too long for a socket path: refused, not cut short
    };
    for (const auto& row : rows) EXPECT_EQ(rendezvous::encodeDeviceName(row.name), row.encoded) << row.name;
}

TEST_F(RendezvousTest, DirectoriesAreMadePrivate) {
    std::string dir, why;
    ASSERT_TRUE(rendezvous::deviceDirectory("../escape", &dir, &why)) << why;
    // The ".." in the name must not climb: the result is still a direct child of the base
    // directory.
    EXPECT_EQ(fs::path(dir).parent_path(), fs::path(runtime_) / "swipelist");
    for (const auto& d : {fs::path(runtime_) / "swipelist", fs::path(dir)}) {
        struct stat st;
        ASSERT_EQ(lstat(d.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // Exactly 0700, for the shared base as well as the device's own directory.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
    }
    EXPECT_FALSE(fs::exists(fs::path(runtime_) / "escape"));
}

TEST_F(RendezvousTest, UnsafeDirectoryIsRefused) {
    const fs::path base = fs::path(runtime_) / "swipelist";
    struct Row {
        const char* what;
        std::function<void()> make;
    } rows[] = {
        {"open to others", [&] { fs::create_directory(base); chmod(base.c_str(), 0755); }},
        {"open to the group", [&] { fs::create_directory(base); chmod(base.c_str(), 0770); }},
        {"a symbolic link to a private directory",
         [&] {
             // The target is itself private, so the link is the only thing wrong in this row.
             fs::create_directory(fs::path(runtime_) / "elsewhere");
             chmod((fs::path(runtime_) / "elsewhere").c_str(), 0700);
             fs::create_directory_symlink(fs::path(runtime_) / "elsewhere", base);
         }},
        {"a plain file", [&] { close(creat(base.c_str(), 0600)); }},
        {"a device directory open to others",
         [&] {
             fs::create_directories(base / "phone");
             // The base is made private here, so only the device directory below it can be the
             // reason for the refusal. chmod sets the modes because the ones given at creation are
             // cut by the umask.
             chmod(base.c_str(), 0700);
             chmod((base / "phone").c_str(), 0777);
         }},
        {"owned by another user",
         [&] {
             fs::create_directory(base);
             chmod(base.c_str(), 0700);
             if (geteuid() == 0) (void)!chown(base.c_str(), 65534, 65534);
         }},
    };
    for (const auto& row : rows) {
        if (std::string(row.what) == "owned by another user" && geteuid() != 0) continue;  // needs chown
        std::error_code ec;
        // Each row starts with no base directory. If base is a link, only the link is removed, so
        // its target is cleared separately.
        fs::remove_all(base, ec);
        fs::remove_all(fs::path(runtime_) / "elsewhere", ec);
        row.make();
        Endpoint e;
        std::string why;
        EXPECT_FALSE(e.open("phone", noWindows(), &why)) << row.what;
        EXPECT_FALSE(why.empty()) << row.what;
        // An endpoint that failed to open can still be asked, and finds nothing.
        EXPECT_EQ(e.find(PEER_CLASS, PEER_TITLE), 0u) << row.what;
        EXPECT_FALSE(fs::exists(fs::path(runtime_) / "elsewhere" / "phone")) << "nothing made through " << row.what;
    }
}

}  // namespace
