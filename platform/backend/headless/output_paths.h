// Checks of output paths before a run starts, so that bad input ends a run before it writes
// anything (the files themselves are made by headless::OutputFile).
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

}  // namespace headless
