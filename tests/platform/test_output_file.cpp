// Output files that cannot be redirected: links planted at the temporary names the device
// chooses are never followed, a final name that is a link is written through, an unfinished
// file leaves no name behind, and a write that fails says why.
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

// A final name that is a link is an ordinary named output: its target gets the file, the link
// stays.
TEST_F(OutputFileTest, FinalNameThatIsALinkIsWrittenThrough) {
    fs::create_directory(folder / "real");
    std::ofstream(folder / "real" / "shot.png") << "old";
    fs::create_symlink(folder / "real" / "shot.png", folder / "shot.png");
    std::string error;
    ASSERT_TRUE(headless::writePng((folder / "shot.png").string(), pixels.data(), WIDTH, HEIGHT, WIDTH, &error))
        << error;
    EXPECT_TRUE(fs::is_symlink(folder / "shot.png"));
    engine::Surface back;
    ASSERT_TRUE(headless::readPng((folder / "real" / "shot.png").string(), &back, &error)) << error;
    EXPECT_EQ(back.pixels, pixels);
    EXPECT_EQ(namesIn(folder / "real"), std::vector<std::string>{"shot.png"});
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
            ASSERT_EQ(::write(file.fd(), "GIF89a", 6), 6);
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
