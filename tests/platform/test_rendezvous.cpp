// Programs meeting on a named device: a second process finds and raises the first's window,
// other device names stay apart, stale and hung peers are survived, and a directory that is
// not private is refused. Each test runs in its own runtime directory.
#include "platform/backend/rendezvous/endpoint.h"
#include "platform/backend/rendezvous/private_dir.h"
#include "platform/backend/rendezvous/wire.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <chrono>
#include <functional>
#include <optional>
#include <poll.h>
#include <set>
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

// The stand-ins a test's record folder names live in /tmp: removed with the test's folder.
void removeStandIns(const fs::path& recordFolder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(recordFolder, ec))
        if (entry.is_symlink(ec)) fs::remove_all(fs::read_symlink(entry.path(), ec), ec);
}

class RendezvousTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/rdv-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        runtime_ = tmpl;
        runtimeEnv_.emplace("XDG_RUNTIME_DIR", runtime_);
        cacheEnv_.emplace("XDG_CACHE_HOME", runtime_ + "/cache");
    }
    void TearDown() override {
        if (peer_ > 0) stopPeer();
        removeStandIns(fs::path(runtime_) / "cache" / "swipelist");
        std::error_code ec;
        fs::remove_all(runtime_, ec);
    }

    // A second program on the device: a child process whose one window is PEER_CLASS /
    // PEER_TITLE and which reports on a pipe the handle of every raise it is asked for.
    // With claimed, the peer has also looked up (and so claimed) that window class, of which it
    // has no window: a program still on its way to its window.
    void startPeer(const std::string& device, const char16_t* claimed = nullptr) {
        int ready[2], control[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(control), 0);
        peer_ = fork();
        ASSERT_GE(peer_, 0);
        if (peer_ == 0) {
            ::close(ready[0]);
            ::close(control[1]);
            int report = ready[1];
            LocalWindows local{
                .find = [](const char16_t* cls, const char16_t* title) -> uint64_t {
                    bool match = (!cls || equal(cls, PEER_CLASS)) && (!title || equal(title, PEER_TITLE));
                    return match ? PEER_WINDOW : 0;
                },
                .raise = [report](uint64_t h) { (void)!write(report, &h, sizeof h); },
            };
            Endpoint endpoint;
            std::string why;
            char ok = endpoint.open(device, local, &why) ? 'y' : 'n';
            if (claimed && endpoint.find(claimed, claimed) != 0) ok = 'n';
            (void)!write(report, &ok, 1);
            char c;
            while (read(control[0], &c, 1) > 0) {
            }  // until the test closes its end
            endpoint.close();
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
        waitpid(peer_, &status, 0);
        ::close(reports_);
        peer_ = 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The peer killed without a chance to clean up: its socket file stays behind.
    void killPeer() {
        kill(peer_, SIGKILL);
        waitpid(peer_, nullptr, 0);
        ::close(control_);
        ::close(reports_);
        peer_ = 0;
    }

    std::string runtime_;
    std::optional<testsupport::ScopedEnv> runtimeEnv_, cacheEnv_;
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

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(RendezvousNames, EncodedIntoOneSafeFileName) {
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
        {std::string(32, 'x'), std::string(32, 'x')},  // the longest form kept as it is
        {"a." + std::string(9, '.'), "a" + repeated("%2E", 10)},  // 31 characters: kept too
    };
    for (const auto& row : rows) EXPECT_EQ(rendezvous::encodeDeviceName(row.name), row.encoded) << row.name;
}

// Every name the --device flag takes (up to 64 letters, digits, '-', '_', '.') and longer ones
// get a file name whose socket paths fit: a form over 32 characters becomes a hash of the name.
TEST(RendezvousNames, LongNamesAreHashedApart) {
    std::set<std::string> forms;
    for (const std::string& name : {std::string(33, 'x'), std::string(11, '.'), std::string(48, 'x'), std::string(49, 'x'), std::string(64, 'x'), std::string(64, 'y'),
                                    std::string(17, '.'), std::string(64, '.'), std::string(300, 'x'),
                                    std::string("desktop:") + std::string(100, '9')}) {
        std::string form = rendezvous::encodeDeviceName(name);
        EXPECT_EQ(form.size(), 17u) << name;
        EXPECT_EQ(form[0], '~') << name;
        EXPECT_EQ(form.find_first_not_of("0123456789abcdef", 1), std::string::npos) << form;
        EXPECT_TRUE(forms.insert(form).second) << "two names share " << form;
    }
}

TEST_F(RendezvousTest, DirectoriesAreMadePrivate) {
    std::string dir, notice, why;
    ASSERT_TRUE(rendezvous::deviceDirectory("../escape", &dir, &notice, &why)) << why;
    EXPECT_EQ(fs::path(dir).parent_path(), fs::path(runtime_) / "swipelist");
    EXPECT_EQ(notice, "") << "the usual place serves";
    for (const auto& d : {fs::path(runtime_) / "swipelist", fs::path(dir)}) {
        struct stat st;
        ASSERT_EQ(lstat(d.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
    }
    EXPECT_FALSE(fs::exists(fs::path(runtime_) / "escape"));
    EXPECT_FALSE(fs::exists(fs::path(runtime_) / "cache")) << "no record while none is needed";
}

// Runs make as another user (nobody) in a child process: what that user plants is really
// theirs, made with their rights, as in a shared sticky folder.
bool asAnotherUser(const std::function<bool()>& make) {
    pid_t child = fork();
    if (child == 0) {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(100);
        _exit(make() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whatever stands at the usual name, two programs still meet: in a stand-in of the user's,
// the same for both, named in a notice; nothing is made through a planted link, and the
// plant is left as it is. The runtime folder is a shared one, sticky and open to all as /tmp.
class PlantTest : public RendezvousTest {
protected:
    struct Plant {
        const char* what;
        std::function<bool()> make;
    };
    void expectStandIns(const std::vector<Plant>& plants) {
        chmod(runtime_.c_str(), 01777);
        for (size_t i = 0; i < plants.size(); ++i) {
            SCOPED_TRACE(plants[i].what);
            std::error_code ec;
            fs::remove_all(base_, ec);
            fs::remove_all(elsewhere_, ec);
            ASSERT_TRUE(plants[i].make());
            struct stat planted;
            ASSERT_EQ(lstat(base_.c_str(), &planted), 0);
            const std::string device = "phone-" + std::to_string(i);

            startPeer(device);
            Endpoint second;
            std::string why;
            ASSERT_TRUE(second.open(device, noWindows(), &why)) << why;
            EXPECT_NE(second.find(PEER_CLASS, PEER_TITLE), 0u) << "the two programs meet";
            EXPECT_EQ(second.directory().rfind("/tmp/swipelist-" + std::to_string(geteuid()) + "-", 0), 0u)
                << second.directory();
            EXPECT_NE(second.notice().find(base_.string()), std::string::npos) << second.notice();
            EXPECT_NE(second.notice().find(fs::path(second.directory()).parent_path().string()), std::string::npos)
                << second.notice();
            stopPeer();

            struct stat after;
            ASSERT_EQ(lstat(base_.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, planted.st_ino) << "the plant is left alone";
            EXPECT_TRUE(!fs::exists(elsewhere_) || fs::is_empty(elsewhere_, ec)) << "nothing made through the link";
        }
    }
    // A private folder of the user's elsewhere, for a link to lead to.
    void makeElsewhere() {
        fs::create_directory(elsewhere_);
        chmod(elsewhere_.c_str(), 0700);
    }

    void SetUp() override {
        RendezvousTest::SetUp();
        base_ = fs::path(runtime_) / "swipelist";
        elsewhere_ = fs::path(runtime_) / "elsewhere";
    }

    fs::path base_, elsewhere_;
};

TEST_F(PlantTest, TheUsersOwnUnusableBaseMeetsInAStandIn) {
    expectStandIns({
        {"open to others", [&] { return fs::create_directory(base_) && chmod(base_.c_str(), 0755) == 0; }},
        {"a symbolic link to a private directory",
         [&] {
             makeElsewhere();
             fs::create_directory_symlink(elsewhere_, base_);
             return true;
         }},
        {"a plain file", [&] { return close(creat(base_.c_str(), 0600)) == 0; }},
    });
}

// What another user plants: made by a child process switched to that user (nobody).
TEST_F(PlantTest, AnotherUsersPlantMeetsInAStandIn) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
    expectStandIns({
        {"another user's folder", [&] { return asAnotherUser([&] { return mkdir(base_.c_str(), 0700) == 0; }); }},
        {"another user's link to the victim's folder",
         [&] {
             makeElsewhere();
             return asAnotherUser([&] { return symlink(elsewhere_.c_str(), base_.c_str()) == 0; });
         }},
        {"another user's file", [&] { return asAnotherUser([&] { return close(creat(base_.c_str(), 0644)) == 0; }); }},
    });
}

// A plant that goes away again does not split the user's programs: the one that started
// while it stood meets the ones that start after, in the stand-in.
TEST_F(RendezvousTest, StandInServesOnAfterThePlantIsGone) {
    const fs::path base = fs::path(runtime_) / "swipelist";
    ASSERT_EQ(close(creat(base.c_str(), 0600)), 0);
    startPeer("phone");
    fs::remove(base);
    Endpoint second;
    std::string why;
    ASSERT_TRUE(second.open("phone", noWindows(), &why)) << why;
    EXPECT_NE(second.find(PEER_CLASS, PEER_TITLE), 0u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(base))) << "the usual place is not made while its stand-in serves";
}

// A runtime folder so long that no socket path under it fits: a stand-in serves, and the
// long folder is left untouched.
TEST_F(RendezvousTest, LongRuntimeFolderMeetsInAStandIn) {
    fs::path longFolder = runtime_;
    while (longFolder.string().size() < 120) longFolder /= std::string(20, 'r');
    fs::create_directories(longFolder);
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", longFolder.string());
    startPeer(std::string(64, 'x'));
    Endpoint second;
    std::string why;
    ASSERT_TRUE(second.open(std::string(64, 'x'), noWindows(), &why)) << why;
    EXPECT_NE(second.find(PEER_CLASS, PEER_TITLE), 0u);
    EXPECT_NE(second.notice().find("too long"), std::string::npos) << second.notice();
    EXPECT_FALSE(fs::exists(longFolder / "swipelist"));
}

// With no stand-in to be had (a record folder that is not the user's alone), the program is
// told why and runs as a device of its own.
TEST_F(RendezvousTest, NoStandInWithoutAPrivateRecordFolder) {
    const fs::path base = fs::path(runtime_) / "swipelist";
    ASSERT_EQ(close(creat(base.c_str(), 0600)), 0);
    fs::create_directories(fs::path(runtime_) / "cache" / "swipelist");
    chmod((fs::path(runtime_) / "cache" / "swipelist").c_str(), 0777);
    Endpoint e;
    std::string why;
    EXPECT_FALSE(e.open("phone", noWindows(), &why));
    EXPECT_NE(why.find(base.string() + ": not a directory"), std::string::npos) << why;
    EXPECT_NE(why.find("writable by others"), std::string::npos) << why;
}

// A device directory inside the user's own base that is open to others was made so by the
// user: refused, not replaced.
TEST_F(RendezvousTest, DeviceDirectoryOpenToOthersIsRefused) {
    const fs::path base = fs::path(runtime_) / "swipelist";
    fs::create_directories(base / "phone");
    chmod(base.c_str(), 0700);
    chmod((base / "phone").c_str(), 0777);
    Endpoint e;
    std::string why;
    EXPECT_FALSE(e.open("phone", noWindows(), &why));
    EXPECT_NE(why.find("open to group or others"), std::string::npos) << why;
    EXPECT_EQ(e.find(PEER_CLASS, PEER_TITLE), 0u);
}

// A program that claimed a window name and then hangs holds the next look-up up for the claim
// wait and one request's timeout at most, then the look-up finds nothing (the program goes on
// as the first); one that died holds nothing up.
TEST_F(RendezvousTest, HungOrDeadClaimHolderHoldsALookUpNoLongerThanTheWait) {
    constexpr auto WAIT = std::chrono::milliseconds(1000);
    // Only bounds scheduling on a loaded machine; the wait itself is deadline-bound.
    constexpr auto SLACK = std::chrono::seconds(5);
    struct Row {
        const char* what;
        int signal;
        bool waits;
    } rows[] = {{"stopped", SIGSTOP, true}, {"killed", SIGKILL, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string device = std::string("phone-") + row.what;
        startPeer(device, u"Starting");
        kill(peer_, row.signal);
        if (row.signal == SIGKILL) waitpid(peer_, nullptr, 0);
        Endpoint second(WAIT);
        std::string why;
        ASSERT_TRUE(second.open(device, noWindows(), &why)) << why;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(second.find(u"Starting", u"Starting"), 0u);
        const auto took = std::chrono::steady_clock::now() - start;
        if (row.waits) {
            EXPECT_GE(took, WAIT) << "a holder that may still be starting is waited for";
            EXPECT_LT(took, WAIT + rendezvous::REQUEST_TIMEOUT + SLACK);
        } else {
            EXPECT_LT(took, WAIT) << "a dead holder's claim is free at once";
        }
        kill(peer_, SIGKILL);
        if (row.signal != SIGKILL) waitpid(peer_, nullptr, 0);
        ::close(control_);
        ::close(reports_);
        peer_ = 0;
    }
}

}  // namespace
