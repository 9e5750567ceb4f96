// The message log's filter (--spy-filter): which messages a host wants to see, by the class
// of the window and the message's name, as the log writes them, with * for any run of
// characters. "SWIPE_ROW_PANEL:SLM_*,*:SLN_*,WM_LBUTTON*" keeps the list's own messages, every
// notification and the stylus presses and releases of any window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace headless {

class SpyFilter {
public:
    // Reads comma-separated terms, each CLASS:MESSAGE or MESSAGE (any class). False with a
    // one-line message in error for an empty list, an empty term or side, a second ':', or a
    // character that is not printable ASCII.
    static bool parse(std::string_view patterns, SpyFilter* out, std::string* error);

    // True when no filter was given, or a term matches both.
    bool matches(std::string_view className, std::string_view message) const;
    bool empty() const { return terms_.empty(); }

private:
    struct Term {
        std::string className;  // a pattern
        std::string message;    // a pattern
    };
    std::vector<Term> terms_;
};

// Whether text matches pattern, where * matches any run of characters (none included) and
// every other character only itself.
bool wildcardMatch(std::string_view pattern, std::string_view text);

}  // namespace headless
