// Runs the built program as a subprocess in a fresh folder of its own, as a user would from a
// shell, and collects its exit code, its standard error and the files it left behind.
#pragma once

#include "platform/engine/surface.h"

#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct Run {
    int exitCode = -1;        // -1: did not end normally
    std::string errors;       // standard error
    std::string output;       // standard output
    std::string folder;       // the working folder of the run
};

// In a child about to run a program: no display (the headless back end whatever the machine
// has), and nothing on standard error but the program's own lines.
void prepareChildEnvironment();
// A fresh, empty folder under the test output folder.
std::string freshFolder(const std::string& name);
// Runs navuro with args in folder, with DISPLAY unset.
Run runProgram(const std::string& folder, const std::vector<std::string>& args);
// The same for another program of the build (an example).
Run runProgramAt(const std::string& program, const std::string& folder,
                 const std::vector<std::string>& args);
// The same for another program: one of tests/e2e/programs, by name ("ticking").
Run runTestProgram(const std::string& name, const std::string& folder, const std::vector<std::string>& args);
std::vector<std::string> filesIn(const std::string& folder);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// Any program, with a step of the child's own just before it runs the program (after its
// output is captured, before it enters folder): a mount namespace, another user. The step
// returns false to give up (the run's exit code is then 126).
Run runWith(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
            const std::function<bool()>& beforeExec);
// A PNG the program wrote, as XRGB pixels; an empty surface when it cannot be read.
engine::Surface loadPng(const std::string& path);

}  // namespace e2e
