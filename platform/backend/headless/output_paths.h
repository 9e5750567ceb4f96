// Checks of output paths before a run starts, so that bad input ends a run before it writes
// anything (the files themselves are made by headless::OutputFile).
#pragma once

#include <string>

namespace headless {

// Empty when a file can be written at path with the given extension (".png", ".gif"; matched
// without regard to case); otherwise the problem, phrased for a message after the path.
// Names and folders only: cheap enough for every line of a script as it is read.
std::string checkOutputFile(const std::string& path, const std::string& extension);
// The same, and then whether the file could be written now (OutputFile::check): for the
// outputs of a run, just before it starts.
std::string checkOutputCanBeWritten(const std::string& path, const std::string& extension);
// Empty when path is a writable directory that takes a new file, or does not exist and its
// parent is a writable one (the directory is then created by prepareOutputDir).
std::string checkOutputDir(const std::string& path);
// Makes the directory path if it is not there (*made then true); false with the reason.
bool prepareOutputDir(const std::string& path, bool* made, std::string* error);

}  // namespace headless
