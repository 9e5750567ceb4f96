// No output fails silently: every output of a run (the message log, both recordings, the exit
// snapshot, the frames, a script's snapshot) on a full file system, in a read-only or missing
// folder, or at a /proc file gives one line "navuro: FILE: reason", exit code 1 when found
// during the run and 2 when found before it, and leaves nothing of itself behind.
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t DISK_BYTES = 64 * 1024;
// Without a file system of its own, a file size limit stands in for the full disk.
constexpr rlim_t FILE_SIZE_LIMIT = 1024;

// A flick, with a snapshot in the middle of its glide where the case asks for one.
std::string script(const std::string& snapshot) {
    return "wait 500\ndrag 120 250 120 130 120\nwait 300\n" + (snapshot.empty() ? "" : "snapshot " + snapshot + "\n") +
           "wait 3000\n";
}

bool writeText(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return ok;
}

// In a child: a mount namespace of its own (with a user namespace where the user is not
// root), so that the small file system mounted there goes with the child.
bool ownMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!writeText("/proc/self/setgroups", "deny") ||
            !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A tmpfs of DISK_BYTES at dir with only freeBytes left (its filler file aside), or read-only.
bool mountDisk(const std::string& dir, size_t freeBytes, bool readOnly) {
    if (!ownMountNamespace()) return false;
    const std::string options = "size=" + std::to_string(DISK_BYTES);
    if (mount("tmpfs", dir.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) != 0) return false;
    if (readOnly) return true;
    const int fd = open((dir + "/.filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::vector<char> zeros(DISK_BYTES - freeBytes, 0);
    const bool ok = fd >= 0 && write(fd, zeros.data(), zeros.size()) == ssize_t(zeros.size());
    if (fd >= 0) close(fd);
    return ok;
}

// In the child, once the disk is mounted: the program runs in a grandchild, and the child
// lists what it left on the disk (which goes with the namespace) into listing.
bool runAndList(const std::string& dir, const std::string& listing) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) return true;  // goes on to run the program
    int status = 0;
    waitpid(pid, &status, 0);
    std::string names;
    for (const std::string& name : e2e::filesIn(dir))
        if (name != ".filler") names += name + "\n";
    e2e::writeFile(listing, names);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

// Whether this machine lets a test mount a file system of its own.
bool canMountDisks() {
    const std::string dir = e2e::freshFolder("output_failures_probe");
    const pid_t pid = fork();
    if (pid == 0) _exit(mountDisk(dir, DISK_BYTES / 2, false) ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Output {
    const char* name;
    std::vector<std::string> args;  // the output, in disk/
    size_t freeBytes;               // what the full disk still takes: some of the output, or none
};

const Output OUTPUTS[] = {
    {"log", {"--spy", "disk/log.txt"}, 8192},
    {"gif", {"--record", "disk/run.gif"}, 8192},
    {"webp", {"--record", "disk/run.webp"}, 8192},
    {"snapshot", {"--snapshot", "disk/end.png"}, 0},
    {"frames", {"--frames", "disk/frames"}, 8192},
    {"script_snapshot", {}, 0},
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

}  // namespace

TEST(OutputFailures, EachOutputIsOneLineAndLeavesNothing) {
    const bool disks = canMountDisks();
    if (!disks)
        std::printf("no file system of the test's own here: the full disk is a %d-byte file size limit\n",
                    int(FILE_SIZE_LIMIT));
    enum class Where { Full, ReadOnly, Missing };
    for (const Output& output : OUTPUTS) {
        for (Where where : {Where::Full, Where::ReadOnly, Where::Missing}) {
            const char* whereName = where == Where::Full ? "full" : where == Where::ReadOnly ? "read_only" : "missing";
            SCOPED_TRACE(std::string(output.name) + " " + whereName);
            const std::string name = std::string("output_failures_") + output.name + "_" + whereName;
            const std::string folder = e2e::freshFolder(name);
            const std::string disk = folder + "/disk";
            const std::string listing = folder + "/../" + name + ".left";
            std::filesystem::create_directory(disk);
            std::filesystem::remove(listing);
            const std::string place = where == Where::Missing ? "disk/missing/" : "disk/";
            std::vector<std::string> args = {"--replay", "script.txt"};
            for (const std::string& a : output.args) args.push_back(a.rfind("disk/", 0) == 0 ? place + a.substr(5) : a);
            e2e::writeFile(folder + "/script.txt", script(output.args.empty() ? place + "shot.png" : ""));

            std::function<bool()> setUp;
            bool readOnlyByMode = false;
            if (where == Where::Full && disks) {
                setUp = [&] { return mountDisk(disk, output.freeBytes, false) && runAndList(disk, listing); };
            } else if (where == Where::Full) {
                setUp = [] {
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{FILE_SIZE_LIMIT, FILE_SIZE_LIMIT};
                    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
                };
            } else if (where == Where::ReadOnly && disks) {
                setUp = [&] { return mountDisk(disk, 0, true); };
            } else if (where == Where::ReadOnly) {
                if (geteuid() == 0) {
                    std::printf("skipped %s: a read-only folder needs a mount of the test's own, which is "
                                "refused here, and root writes folders whatever their mode\n", name.c_str());
                    continue;
                }
                chmod(disk.c_str(), 0555);
                readOnlyByMode = true;
            }
            const e2e::Run run = e2e::runWith(NAVURO_PATH, folder, args, setUp);
            if (readOnlyByMode) chmod(disk.c_str(), 0755);
            ASSERT_NE(run.exitCode, 126) << "the set-up in the child failed";

            const std::vector<std::string> said = lines(run.errors);
            ASSERT_EQ(said.size(), 1u) << run.errors;
            const std::string& line = said[0];
            // A script's own output is named with its line when the script is checked.
            const bool byScript = output.args.empty() && where != Where::Full;
            EXPECT_EQ(line.rfind("navuro: " + std::string(byScript ? "script.txt:4: snapshot " : "") + place, 0), 0u)
                << line;
            if (where == Where::Full) {
                EXPECT_EQ(run.exitCode, 1) << line;
                const std::string reason = std::strerror(disks ? ENOSPC : EFBIG);
                EXPECT_EQ(line.substr(line.size() - std::min(line.size(), reason.size())), reason) << line;
            } else {
                EXPECT_EQ(run.exitCode, 2) << line;
                EXPECT_NE(line.find(where == Where::Missing ? "directory disk/missing does not exist"
                                                            : "directory disk is not writable"),
                          std::string::npos)
                    << line;
            }
            // Nothing of the output is left, on the disk or beside it.
            if (where == Where::Full && disks) {
                EXPECT_EQ(e2e::readFile(listing), "") << line;
            }
            EXPECT_EQ(e2e::filesIn(disk), std::vector<std::string>{}) << line;
            EXPECT_EQ(e2e::filesIn(folder), (std::vector<std::string>{"disk", "script.txt"})) << line;
        }
    }
}

// A /proc file takes no output: the log there is refused before the run, as nothing can be
// made in that folder.
TEST(OutputFailures, ProcFileIsRefusedBeforeTheRun) {
    const std::string folder = e2e::freshFolder("output_failures_proc");
    e2e::writeFile(folder + "/script.txt", "wait 100\n");
    const e2e::Run run = e2e::runProgram(folder, {"--replay", "script.txt", "--spy", "/proc/version"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors.rfind("navuro: /proc/version: ", 0), 0u) << run.errors;
    EXPECT_EQ(lines(run.errors).size(), 1u) << run.errors;
}

// The tour's lines name only what was written: with the current folder full, the recording
// fails and is not named; the final frame, written elsewhere, is.
TEST(OutputFailures, TourNamesOnlyTheOutputsWritten) {
    const bool disks = canMountDisks();
    const std::string folder = e2e::freshFolder("output_failures_tour");
    const std::string disk = folder + "/disk";
    const std::string listing = folder + "/../output_failures_tour.left";
    std::filesystem::create_directory(disk);
    std::function<bool()> setUp = [&] { return mountDisk(disk, 8192, false) && runAndList(disk, listing); };
    if (!disks) {
        setUp = [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{FILE_SIZE_LIMIT, FILE_SIZE_LIMIT};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        };
    }
    const std::string snapshot = folder + "/end.png";
    const e2e::Run run = e2e::runWith(NAVURO_PATH, disk, {"--snapshot", snapshot}, setUp);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(run.errors.rfind("navuro: ./navuro-tour.gif: ", 0), 0u) << run.errors;
    EXPECT_EQ(run.output.find("tour recording"), std::string::npos) << run.output;
    if (disks) {
        EXPECT_EQ(run.output, "navuro: final frame: " + snapshot + "\n");
    }
}
