// Checks of output paths before a run starts, and the write-to-temporary-then-rename step that
// keeps a failed or interrupted run from leaving a partial file under the asked-for name.
#pragma once

#include <string>

namespace headless {

// Empty when a file can be written at path with the given extension (".png", ".gif"; matched
// without regard to case); otherwise the problem, phrased for a message after the path.
std::string checkOutputFile(const std::string& path, const std::string& extension);
// Empty when path is a writable directory, or does not exist and its parent is one (the
// directory is then created by prepareOutputDir).
std::string checkOutputDir(const std::string& path);
bool prepareOutputDir(const std::string& path, std::string* error);

// The temporary name beside path that a file is written under before it is renamed.
std::string temporaryPathFor(const std::string& path);
// Renames the temporary file into place; on failure removes it and reports on stderr.
bool commitTemporary(const std::string& temporary, const std::string& path);

}  // namespace headless
