// Output paths are checked up front so that bad input ends a run before it writes anything.
#include "platform/backend/headless/output_paths.h"

#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/printable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace headless {

namespace {

// Answers with an empty string or the first problem found, going from tests of the text to tests
// of the disk. Files and directories not yet made are judged by their parent directory, and
// OutputFile::check adds a trial write where one is wanted. Nothing is held between a check and
// the later write, so that write can still fail.
std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a.gif" the cut at 0 would give an empty name, so the root is returned by itself.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string checkWritableDir(const std::string& dir) {
    struct stat st{};
    if (stat(dir.c_str(), &st) != 0) return "directory " + printable(dir) + " does not exist";
    if (!S_ISDIR(st.st_mode)) return printable(dir) + " is not a directory";
    // Adding an entry to a directory takes search permission as well as write permission.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "directory " + printable(dir) + " is not writable";
    return {};
}

}  // namespace

std::string checkOutputFile(const std::string& path, const std::string& extension) {
    if (path.empty()) return "no file name given";
    // A name equal to the extension is refused, and the length test also keeps the pointer below
    // inside the string: "shot.PNG" with ".png" compares from index 4.
    if (path.size() <= extension.size() ||
        strcasecmp(path.c_str() + path.size() - extension.size(), extension.c_str()) != 0)
        return "the file name must end in " + extension;
    // A directory may itself be called "out.png", which passes the extension test.
    if (path.back() == '/' || isDirectory(path)) return "is a directory";
    return checkWritableDir(parentOf(path));
}

std::string checkOutputCanBeWritten(const std::string& path, const std::string& extension) {
    if (std::string problem = checkOutputFile(path, extension); !problem.empty()) return problem;
    return OutputFile::check(path);
}

std::string checkOutputDir(const std::string& path) {
    if (path.empty()) return "no directory name given";
    struct stat st{};
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return "is not a directory";
        if (access(path.c_str(), W_OK | X_OK) != 0) return "is not writable";
        // A file made there and dropped at once, which is what the frames will need.
        std::string probe = path;
        while (probe.size() > 1 && probe.back() == '/') probe.pop_back();
        probe += "/frame.png";
        if (std::string problem = OutputFile::check(probe); !problem.empty()) return problem;
        return {};
    }
    // With its slash, "out/frames/" would give "out/frames" as its own parent; trimmed, it gives
    // "out".
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return checkWritableDir(parentOf(trimmed));
}

bool prepareOutputDir(const std::string& path, bool* made, std::string* error) {
    *made = false;
    if (isDirectory(path)) return true;
    // Makes one level only, so the parent must exist; the umask narrows the mode.
    if (mkdir(path.c_str(), 0777) == 0) return *made = true;
    *error = printable(path) + ": cannot create the directory: " + std::strerror(errno);
    return false;
}

}  // namespace headless
