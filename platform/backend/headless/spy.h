// The message log (--spy): one line for every message a window procedure receives, with the
// device time, the window, the message's name, its parameters and its result, indented by
// nesting depth. Written in place, line by line, so that it can be followed as it grows; a
// write that fails removes it.
#pragma once

#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/spy_filter.h"
#include "platform/device.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace headless {

class MessageSpy {
public:
    MessageSpy() = default;
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;
    ~MessageSpy();

    // Opens the log and installs the device hooks; false with the reason in error. Only the
    // messages the filter matches are written (all of them with an empty filter).
    bool start(const std::string& path, std::string* error, SpyFilter filter = {});
    // Removes the hooks and closes the log; false when it could not be written whole (the
    // failure already reported).
    bool finish();

    // The line layout, for tests and for the hooks.
    static std::string formatEnter(const dev::MessageEvent& e, const std::string& window);
    static std::string formatResult(const dev::MessageEvent& e);

private:
    void onEnter(const dev::MessageEvent& e);
    void onLeave(const dev::MessageEvent& e);
    void onDebugOutput(uint32_t time, const WCHAR* text);
    void writeLine(const std::string& line);

    std::mutex mutex_;
    OutputFile file_;
    bool open_ = false;  // lines are being written
    std::string path_;
    SpyFilter filter_;
    int hookId_ = -1;
    int debugHookId_ = -1;
};

// UTF-16 to UTF-8, quoted, with quotes, backslashes and control characters escaped; at most
// maxChars characters, then "...".
std::string quoteText(const WCHAR* text, size_t maxChars = 120);

}  // namespace headless
