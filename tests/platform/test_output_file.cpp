// Output files that cannot be redirected: links planted at the temporary names the device
// chooses are never followed, a link at the final name only where nobody else can have put it,
// a file replaced keeps its mode, an unfinished file leaves no name behind, and a write that
// fails says why.
#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int PLANTED = 5;  // links planted at the first names the device will choose

// The random part of temporary names, made predictable: "n0", "n1", ...
int nextName = 0;
std::string countingNames() { return "n" + std::to_string(nextName++); }

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "output-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        pixels.assign(size_t(WIDTH) * HEIGHT, 0x336699);
    }
    void TearDown() override {
        headless::setTemporaryNameSource(nullptr);
        headless::setUnnamedFilesAllowed(true);
        fs::remove_all(folder);
    }

    static constexpr int WIDTH = 64, HEIGHT = 48;
    fs::path folder;
    std::vector<uint32_t> pixels;
};

// The attack: another user (here the same one) plants links at the names the victim's run
// will choose, each to a file of the victim's. Both ways of making the file are tried: the
// unnamed one meets the links when it names the finished file, the named one when it creates.
TEST_F(OutputFileTest, PlantedLinksAtTemporaryNamesAreNeverFollowed) {
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed file" : "named temporary file");
        headless::setUnnamedFilesAllowed(unnamed);
        headless::setTemporaryNameSource(countingNames);
        const fs::path victim = folder / "victim.txt";
        std::ofstream(victim) << "the victim's own text";
        // The name a process-id scheme would choose, too.
        const std::string byPid = ".out.png.part" + std::to_string(getpid());
        fs::create_symlink(victim, folder / byPid);
        std::vector<std::string> expected = {"out.png", "victim.txt", byPid};
        for (int i = nextName; i < nextName + PLANTED; ++i) {
            const std::string name = ".out.png.n" + std::to_string(i) + ".part";
            fs::create_symlink(victim, folder / name);
            expected.push_back(name);
        }
        std::sort(expected.begin(), expected.end());

        std::string error;
        ASSERT_TRUE(headless::writePng((folder / "out.png").string(), pixels.data(), WIDTH, HEIGHT, WIDTH, &error))
            << error;
        EXPECT_EQ(readAll(victim), "the victim's own text");
        EXPECT_EQ(namesIn(folder), expected);
        for (const std::string& name : expected) {
            if (name.rfind(".out.png.", 0) == 0) {
                EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
            }
        }
        engine::Surface back;
        ASSERT_TRUE(headless::readPng((folder / "out.png").string(), &back, &error)) << error;
        EXPECT_EQ(back.pixels, pixels);
        EXPECT_FALSE(fs::is_symlink(folder / "out.png"));
        fs::remove_all(folder);
        fs::create_directory(folder);
    }
}

// A link at the final name is followed only where nobody else can have put it: the user's own
// link in a folder that is not a shared sticky one. In a sticky folder others write to (the
// system's temporary folder) even the user's own link is replaced, never followed.
TEST_F(OutputFileTest, FinalNameLinkFollowedOnlyOutsideSharedStickyFolders) {
    struct Case {
        const char* name;
        fs::perms folderMode;
        bool followed;
    };
    const Case cases[] = {
        {"own folder", fs::perms::owner_all, true},
        {"sticky folder anyone writes", fs::perms::all | fs::perms::sticky_bit, false},
        {"sticky folder the group writes", fs::perms::owner_all | fs::perms::group_all | fs::perms::sticky_bit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path real = folder / "real";
        const fs::path shared = folder / "shared";
        fs::create_directories(real);
        fs::create_directories(shared);
        fs::permissions(shared, c.folderMode);
        std::ofstream(real / "shot.png") << "old";
        fs::create_symlink(real / "shot.png", shared / "shot.png");
        std::string error;
        ASSERT_TRUE(headless::writePng((shared / "shot.png").string(), pixels.data(), WIDTH, HEIGHT, WIDTH, &error))
            << error;
        EXPECT_EQ(fs::is_symlink(shared / "shot.png"), c.followed);
        engine::Surface back;
        ASSERT_TRUE(headless::readPng((c.followed ? real : shared).string() + "/shot.png", &back, &error)) << error;
        EXPECT_EQ(back.pixels, pixels);
        if (!c.followed) {
            EXPECT_EQ(readAll(real / "shot.png"), "old");
        }
        EXPECT_EQ(namesIn(real), std::vector<std::string>{"shot.png"});
        fs::permissions(shared, fs::perms::owner_all);
        fs::remove_all(real);
        fs::remove_all(shared);
    }
}

// A file replaced keeps its permission bits, whatever the umask; a new file gets the umask's.
TEST_F(OutputFileTest, ReplacedFilesKeepTheirMode) {
    const mode_t savedMask = umask(027);
    struct Case {
        const char* name;
        int before;  // the mode of the file replaced; -1 for none
        int after;
    };
    const Case cases[] = {{"private", 0600, 0600}, {"shared with the group", 0664, 0664},
                          {"read by all", 0644, 0644}, {"new", -1, 0640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / "shot.png").string();
        fs::remove(path);
        if (c.before >= 0) {
            std::ofstream(path) << "old";
            ASSERT_EQ(chmod(path.c_str(), mode_t(c.before)), 0);
        }
        std::string error;
        ASSERT_TRUE(headless::writePng(path, pixels.data(), WIDTH, HEIGHT, WIDTH, &error)) << error;
        struct stat st{};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(c.after));
    }
    umask(savedMask);
}

// A file dropped before it is complete (an interrupted run) leaves no name: none at all while
// it is written, where the file system has unnamed files, and its temporary one removed
// otherwise.
TEST_F(OutputFileTest, UnfinishedFileLeavesNothing) {
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed file" : "named temporary file");
        headless::setUnnamedFilesAllowed(unnamed);
        {
            headless::OutputFile file;
            std::string error;
            ASSERT_TRUE(file.create((folder / "rec.gif").string(), &error)) << error;
            ASSERT_TRUE(file.write("GIF89a", 6) && file.flush());
            if (unnamed && !file.unnamed()) GTEST_SKIP() << "no unnamed files on " << folder;
            EXPECT_EQ(namesIn(folder).size(), file.unnamed() ? 0u : 1u);
        }
        EXPECT_TRUE(namesIn(folder).empty());
    }
}

// A write that fails (here the file size limit, as a full disk would) names the system's
// reason and leaves neither the file nor a temporary one.
TEST_F(OutputFileTest, FailedWriteSaysWhyAndLeavesNothing) {
    std::vector<uint32_t> noise(size_t(WIDTH) * HEIGHT);
    uint32_t x = 12345;
    for (uint32_t& p : noise) p = (x = x * 1103515245u + 12345u) >> 8;  // does not compress
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed file" : "named temporary file");
        headless::setUnnamedFilesAllowed(unnamed);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        std::string error;
        const bool written =
            headless::writePng((folder / "big.png").string(), noise.data(), WIDTH, HEIGHT, WIDTH, &error);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
        EXPECT_EQ(error.rfind((folder / "big.png").string() + ": ", 0), 0u) << error;
        EXPECT_TRUE(namesIn(folder).empty());
    }
}

}  // namespace
