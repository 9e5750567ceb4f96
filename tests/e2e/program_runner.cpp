// The subprocess runs with no display, so that its back end is the headless one whatever the
// machine running the tests has.
#include "tests/e2e/program_runner.h"

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {

// Forks a child to run one program, waits for it to end and returns its exit code with what it
// wrote. The public run functions differ in the program path or the extra step they pass, and all
// go through runAt. The child's two output streams go to files beside the working folder, so
// listing that folder shows no capture files. The folder must exist before a run, and freshFolder
// creates it after deleting what an earlier run left there.
std::string freshFolder(const std::string& name) {
    std::string folder = std::string(SWIPELIST_TEST_OUTPUT_DIR) + "/e2e/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void prepareChildEnvironment() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A sanitizer build's leak checker lists the suppressions it used when the program ends;
    // tests read the program's standard error line by line.
    const char* lsan = getenv("LSAN_OPTIONS");
    setenv("LSAN_OPTIONS", ((lsan && *lsan ? std::string(lsan) + ":" : "") + "print_suppressions=0").c_str(), 1);
}

namespace {

Run runAt(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
          const std::function<bool()>& beforeExec = nullptr) {
    Run run;
    run.folder = folder;
    // A run in out/e2e/idle writes its standard error to out/e2e/idle.stderr. The name comes from
    // the last path component, so the folder must not end in a slash.
    const std::string errPath = folder + "/../" + std::filesystem::path(folder).filename().string() + ".stderr";
    const std::string outPath = folder + "/../" + std::filesystem::path(folder).filename().string() + ".stdout";
    pid_t pid = fork();
    if (pid == 0) {
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit leaves without flushing the stdio buffers copied from the test process, which
        // would otherwise be written twice.
        if (err < 0 || out < 0) _exit(127);
        dup2(err, 2);
        dup2(out, 1);
        if (beforeExec && !beforeExec()) _exit(126);
        // The capture files are already open, so a relative folder still works for them; a
        // relative program path is looked up from the new folder.
        if (chdir(folder.c_str()) != 0) _exit(127);
        prepareChildEnvironment();
        std::vector<char*> argv;
        std::string path = program;
        argv.push_back(path.data());
        // execv takes pointers to mutable chars, so the arguments are copied; the copy must not
        // change once argv points into it.
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program killed by a signal has no exit code and keeps the -1.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.errors = readFile(errPath);
    run.output = readFile(outPath);
    return run;
}

}  // namespace

Run runProgram(const std::string& folder, const std::vector<std::string>& args) {
    return runAt(NAVURO_PATH, folder, args);
}

Run runProgramAt(const std::string& program, const std::string& folder,
                 const std::vector<std::string>& args) {
    return runAt(program, folder, args);
}

Run runWith(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
            const std::function<bool()>& beforeExec) {
    return runAt(program, folder, args, beforeExec);
}

Run runTestProgram(const std::string& name, const std::string& folder, const std::vector<std::string>& args) {
    return runAt(std::string(E2E_PROGRAMS_DIR) + "/e2e_program_" + name, folder, args);
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted for tests to compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

engine::Surface loadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    engine::Surface s;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return s;
    image.format = PNG_FORMAT_BGRA;  // little-endian words: 0xAARRGGBB
    s.resize(int(image.width), int(image.height));
    png_image_finish_read(&image, nullptr, s.pixels.data(), 0, nullptr);
    // Clears the alpha byte, so 0xFF102030 becomes 0x102030 and compares equal to an XRGB pixel.
    for (uint32_t& p : s.pixels) p &= 0xFFFFFF;
    return s;
}

}  // namespace e2e
