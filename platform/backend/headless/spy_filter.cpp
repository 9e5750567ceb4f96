// The filter's patterns: a glob with * only, matched greedily with one saved back-track point,
// so a match takes time proportional to the lengths, whatever the pattern.
#include "platform/backend/headless/spy_filter.h"

#include "platform/backend/headless/printable.h"

namespace headless {

// Reads a comma-separated pattern list into class and message terms, then tests a message against
// them in order until one term fits both sides. Parsing fills a local filter and hands it over
// only once every term has passed, so a failed parse leaves the caller's filter as it was. Both
// sides of a term go through the same case-sensitive matcher, which must consume the whole text.
bool wildcardMatch(std::string_view pattern, std::string_view text) {
    size_t p = 0, t = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        // Tested before the literal comparison, since a '*' in the text would otherwise use up the
        // wildcard as an ordinary character.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // The last star takes one more character and the rest of the pattern starts over:
            // "*AB" on "AAB" fails at the second A, then matches from there.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool SpyFilter::parse(std::string_view patterns, SpyFilter* out, std::string* error) {
    auto bad = [&](std::string_view term, const char* why) {
        *error = "--spy-filter: bad pattern \"" + printable(term) + "\" (" + why + ")";
        return false;
    };
    SpyFilter filter;
    size_t start = 0;
    for (;;) {
        const size_t comma = patterns.find(',', start);
        const std::string_view term = patterns.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                        : comma - start);
        for (char c : term) {
            // Bytes above 0x7F fail whether char is signed or not.
            if (c <= ' ' || c > '~') return bad(term, "printable characters only, no spaces");
        }
        const size_t colon = term.find(':');
        if (colon != std::string_view::npos && term.find(':', colon + 1) != std::string_view::npos)
            return bad(term, "one ':' at most, between CLASS and MESSAGE");
        Term t;
        t.className = colon == std::string_view::npos ? "*" : std::string(term.substr(0, colon));
        t.message = std::string(colon == std::string_view::npos ? term : term.substr(colon + 1));
        // An empty list or a trailing comma also ends here, as a term with no message.
        if (t.className.empty() || t.message.empty())
            return bad(term, "expected CLASS:MESSAGE or MESSAGE, each part not empty");
        filter.terms_.push_back(std::move(t));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    *out = std::move(filter);
    return true;
}

bool SpyFilter::matches(std::string_view className, std::string_view message) const {
    if (terms_.empty()) return true;
    for (const Term& t : terms_) {
        if (wildcardMatch(t.className, className) && wildcardMatch(t.message, message)) return true;
    }
    return false;
}

}  // namespace headless
