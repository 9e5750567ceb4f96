// Outputs between two users on one machine: the victim runs the program, the other user has
// planted links where the victim's outputs go. Two throwaway accounts are made for the test
// (which needs root, as in CI) and removed after it; elsewhere the test says it is skipped.
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int runCommand(const std::vector<std::string>& command) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::vector<std::string> copy = command;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A system account that exists for the length of the test.
class ThrowawayUser {
public:
    explicit ThrowawayUser(const std::string& name) : name_(name) {
        // useradd waits for nobody: another test adding a user at the same moment holds the
        // account files' lock, and useradd then fails at once; it is tried again.
        for (int attempt = 0; attempt < 50 && !made_; ++attempt) {
            made_ = runCommand({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", name}) == 0;
            if (!made_) usleep(100 * 1000);
        }
        if (const passwd* pw = made_ ? getpwnam(name.c_str()) : nullptr) {
            uid = pw->pw_uid;
            gid = pw->pw_gid;
        } else {
            made_ = false;
        }
    }
    ~ThrowawayUser() {
        for (int attempt = 0; made_ && attempt < 50; ++attempt) {
            if (runCommand({"userdel", name_}) == 0) break;
            usleep(100 * 1000);
        }
    }
    bool made() const { return made_; }

    uid_t uid = 0;
    gid_t gid = 0;

private:
    std::string name_;
    bool made_ = false;
};

// In the child: become the user, with a home of its own (fontconfig keeps its cache there).
std::function<bool()> as(const ThrowawayUser& user, const std::string& home) {
    return [&user, home] {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("XDG_CACHE_HOME");
        return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0;
    };
}

// Whether the user can open path for reading.
bool canRead(const ThrowawayUser& user, const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(2);
        _exit(open(path.c_str(), O_RDONLY) >= 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string modeOf(const std::string& path) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) return "none";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(st.st_mode & 07777));
    return text;
}

}  // namespace

TEST(TwoUsers, PlantedLinksAndModesOfReplacedFiles) {
    if (geteuid() != 0) GTEST_SKIP() << "two users are made only by root (as in CI); this run is not root";
    const std::string tag = std::to_string(getpid());
    ThrowawayUser victim("swl-victim-" + tag), planter("swl-planter-" + tag);
    if (!victim.made() || !planter.made()) GTEST_SKIP() << "useradd could not make the two throwaway users";

    // A place both users reach, whatever the build folder's own permissions; the program is
    // copied into it.
    std::string root = (fs::temp_directory_path() / "swl-two-users-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const std::string program = root + "/navuro";
    fs::copy_file(NAVURO_PATH, program);
    const std::string home = root + "/home";
    const std::string own = root + "/own";          // the victim's own folder
    const std::string sticky = root + "/sticky";    // like the system's temporary folder
    const std::string shared = root + "/shared";    // a project folder anyone writes, not sticky
    for (const std::string& dir : {home, own}) {
        fs::create_directory(dir);
        ASSERT_EQ(chown(dir.c_str(), victim.uid, victim.gid), 0);
    }
    fs::create_directory(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);
    e2e::writeFile(own + "/script.txt", "wait 100\n");
    const std::string notes = own + "/notes.txt";
    e2e::writeFile(notes, "the victim's notes");
    ASSERT_EQ(chown(notes.c_str(), victim.uid, victim.gid), 0);
    // The planter's links, to the victim's notes.
    for (const std::string& dir : {sticky, shared}) {
        fs::create_symlink(notes, dir + "/shot.png");
        ASSERT_EQ(lchown((dir + "/shot.png").c_str(), planter.uid, planter.gid), 0);
    }
    // The victim's private picture and one it may not write.
    const std::string privatePng = own + "/private.png", readOnlyPng = own + "/read-only.png";
    for (const auto& [path, mode] : {std::pair{privatePng, 0600}, std::pair{readOnlyPng, 0444}}) {
        e2e::writeFile(path, "old");
        ASSERT_EQ(chown(path.c_str(), victim.uid, victim.gid), 0);
        ASSERT_EQ(chmod(path.c_str(), mode_t(mode)), 0);
    }

    struct Case {
        const char* name;
        std::string snapshot;
        int exitCode;
        const char* said;  // part of the one line on standard error, or "" for none
    };
    const Case cases[] = {
        {"a planted link in a sticky folder is refused", sticky + "/shot.png", 2,
         "shot.png: is a link of another user's in a shared folder"},
        {"a planted link in a shared folder is replaced, not followed", shared + "/shot.png", 0, ""},
        {"a private file replaced stays private", privatePng, 0, ""},
        {"a file the victim may not write is refused", readOnlyPng, 2, "read-only.png: cannot be replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::Run run = e2e::runWith(program, own, {"--replay", "script.txt", "--snapshot", c.snapshot},
                                          as(victim, home));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        if (*c.said) {
            EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
            EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
        } else {
            EXPECT_EQ(run.errors, "");
        }
        EXPECT_EQ(e2e::readFile(notes), "the victim's notes") << "a link was followed";
    }
    EXPECT_TRUE(fs::is_symlink(sticky + "/shot.png")) << "the refused link is left as it was";
    EXPECT_FALSE(fs::is_symlink(shared + "/shot.png"));
    EXPECT_EQ(e2e::loadPng(shared + "/shot.png").width, 240);
    EXPECT_EQ(modeOf(privatePng), "0600");
    EXPECT_EQ(e2e::loadPng(privatePng).width, 240);
    EXPECT_FALSE(canRead(planter, privatePng)) << "the replaced private file is readable by the other user";
    EXPECT_EQ(e2e::readFile(readOnlyPng), "old");
    EXPECT_EQ(modeOf(readOnlyPng), "0444");
    fs::remove_all(root);
}
