// The gesture script reader. Every token is checked (numbers are plain decimal, coordinates
// lie on the screen, output paths are writable) so that the replay itself cannot fail on input.
#include "platform/backend/headless/script.h"

#include "platform/backend/headless/output_paths.h"
#include "platform/backend/headless/printable.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

namespace headless {

namespace {

// Virtual-key values of the system (the reader needs no more of its interface).
struct KeyWord {
    const char* word;
    uint32_t virtualKey;
};
constexpr KeyWord KEY_WORDS[] = {
    {"tab", 0x09},    {"enter", 0x0D},  {"escape", 0x1B}, {"back", 0x08},
    {"space", 0x20},  {"delete", 0x2E}, {"left", 0x25},   {"right", 0x27},
    {"up", 0x26},     {"down", 0x28},   {"home", 0x24},   {"end", 0x23},
    {"pageup", 0x21}, {"pagedown", 0x22}, {"alt", 0x12},
    {"f3", 0x72},     {"f4", 0x73},     {"f5", 0x74},     {"f6", 0x75},
    {"f7", 0x76},     {"f8", 0x77},     {"f9", 0x78},     {"f10", 0x79},
    {"f11", 0x7A},    {"f12", 0x7B},
};
constexpr const char* KEY_NAMES_HELP =
    "tab, enter, escape, back, space, delete, left, right, up, down, home, end, pageup, "
    "pagedown, alt, f3-f12, a-z, 0-9, softkey1, softkey2; shift+, ctrl+ and alt+ before a key";

// A key name: modifiers, then a named key, a letter or a digit. False when it is none.
bool keyPress(std::string_view name, KeyPress* out) {
    KeyPress k;
    for (;;) {
        if (name.starts_with("shift+") && !k.shift) {
            k.shift = true;
            name.remove_prefix(6);
        } else if (name.starts_with("ctrl+") && !k.control) {
            k.control = true;
            name.remove_prefix(5);
        } else if (name.starts_with("alt+") && !k.alt) {
            k.alt = true;
            name.remove_prefix(4);
        } else {
            break;
        }
    }
    if (name == "softkey1" || name == "softkey2") {
        if (k.shift || k.control || k.alt) return false;
        k.softKey = name == "softkey1" ? 1 : 2;
        *out = k;
        return true;
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        k.virtualKey = static_cast<uint32_t>(name[0] >= 'a' ? name[0] - 'a' + 'A' : name[0]);
        *out = k;
        return true;
    }
    for (const KeyWord& w : KEY_WORDS)
        if (name == w.word) {
            k.virtualKey = w.virtualKey;
            *out = k;
            return true;
        }
    return false;
}

// UTF-8 to UTF-16; false at the first malformed, overlong or surrogate sequence, or at a
// control character other than tab.
bool typedText(std::string_view text, std::u16string* out) {
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes announced by the lead byte, or -1 for a byte that
        // cannot start a sequence, such as a stray continuation byte.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // The last byte of the sequence is at i + extra, so it must lie inside the text before the
        // loop below reads it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return false;
        // Keeps only the payload bits of the lead byte. For C3 A9 extra is 1, the mask is 0x1F and
        // c starts at 3; the next byte then gives 3 << 6 | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t LEAST[] = {0, 0x80, 0x800, 0x10000};
        // LEAST is indexed by the number of continuation bytes and rejects a value written in more
        // bytes than it needs: C0 80 decodes to 0, which is below 0x80.
        if (c < LEAST[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c < 0xA0)) return false;
        if (c >= 0x10000) {
            // Splits the value into a surrogate pair. U+1F600 less 0x10000 is 0xF600, whose upper
            // bits give 0xD83D and whose lower ten bits give 0xDE00.
            out->push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(c));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// The words are views into the line, so they are valid only as long as the script text is.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave an empty range at the end of the line, which must not count as a
        // word, or arity() would refuse the line.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

class Reader {
public:
    Reader(const std::string& name, int width, int height)
        : name_(name), width_(width), height_(height) {}

    // Stops at the first bad line. *out is assigned only when the whole text has been accepted.
    bool read(std::string_view text, Script* out, std::string* error) {
        script_.name = name_;
        int lineNo = 0;
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            ++lineNo;
            pos = end + 1;
            // Accepts scripts with CRLF line ends. It comes before raw is taken, so a typed text
            // does not end in a carriage return.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            std::string_view raw = line;
            // Cuts the comment from line only; raw keeps the full text, because '#' is an ordinary
            // character after "type".
            if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            std::vector<std::string_view> words = splitWords(line);
            // The event word is looked for after comments are removed, so "# type x" remains a
            // comment.
            bool ok = !words.empty() && words[0] == "type" ? typeLine(lineNo, raw) : readLine(lineNo, words);
            if (!ok) {
                *error = printable(name_) + ":" + std::to_string(lineNo) + ": " + problem_;
                return false;
            }
            if (end == text.size()) break;
        }
        // Waits add no steps, so a wait at the end of the script is preserved only through this
        // length.
        script_.length = time_;
        *out = std::move(script_);
        return true;
    }

private:
    // Always returns false, so a check can record its reason and fail in a single return
    // statement.
    bool fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    bool number(std::string_view word, const char* what, long long max, long long* value) {
        long long v = 0;
        auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        // The second test requires the whole word to be used: "0x10" parses as 0 but stops at the
        // x, so it is refused. A minus sign does parse, and the range test below rejects negative
        // values.
        if (ec != std::errc() || ptr != word.data() + word.size())
            return fail(std::string(what) + " \"" + printable(word) + "\" is not a whole number");
        if (v < 0 || v > max)
            return fail(std::string(what) + " " + std::to_string(v) + " is out of range 0.." +
                        std::to_string(max));
        *value = v;
        return true;
    }

    bool duration(std::string_view word, uint32_t* ms) {
        long long v = 0;
        if (!number(word, "duration", MAX_SCRIPT_DURATION_MS, &v)) return false;
        *ms = static_cast<uint32_t>(v);
        return true;
    }

    // A signed count of notches, not 0: a turn of no notches is no event.
    bool wheelNotches(std::string_view word, int* notches) {
        long long v = 0;
        auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (ec != std::errc() || ptr != word.data() + word.size())
            return fail("notches \"" + printable(word) + "\" is not a whole number");
        if (v == 0 || v < -MAX_WHEEL_NOTCHES || v > MAX_WHEEL_NOTCHES)
            return fail("notches " + printable(word) + " is out of range -" +
                        std::to_string(MAX_WHEEL_NOTCHES) + "..-1, 1.." + std::to_string(MAX_WHEEL_NOTCHES));
        *notches = static_cast<int>(v);
        return true;
    }

    // Checks both axes in one loop and writes x and y only after both have passed. The limits are
    // exclusive, so a screen 240 wide accepts x from 0 to 239.
    bool point(std::string_view xWord, std::string_view yWord, int* x, int* y) {
        long long vx = 0, vy = 0;
        for (auto [word, v, limit, axis] :
             {std::tuple{xWord, &vx, width_, "x"}, std::tuple{yWord, &vy, height_, "y"}}) {
            auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), *v);
            if (ec != std::errc() || ptr != word.data() + word.size())
                return fail(std::string("coordinate ") + axis + " \"" + printable(word) +
                            "\" is not a whole number");
            if (*v < 0 || *v >= limit)
                return fail("point (" + printable(xWord) + ", " + printable(yWord) +
                            ") is off the " + std::to_string(width_) + "x" +
                            std::to_string(height_) + " screen");
        }
        *x = static_cast<int>(vx);
        *y = static_cast<int>(vy);
        return true;
    }

    // w[0] is the event word itself, hence args + 1. Callers test this first in their && and ||
    // chains, because the later operands index w without a check of their own.
    bool arity(const std::vector<std::string_view>& w, size_t args, const char* usage) {
        if (w.size() != args + 1) return fail(std::string("expected \"") + usage + "\"");
        return true;
    }

    // Adds in 64 bits so that the sum cannot wrap before it is compared with the limit. On failure
    // time_ is unchanged.
    bool advance(uint32_t ms) {
        if (uint64_t(time_) + ms > MAX_SCRIPT_DURATION_MS)
            return fail("the script runs past " + std::to_string(MAX_SCRIPT_DURATION_MS) + " ms");
        time_ += ms;
        return true;
    }

    // Stamps the step with the current time_, so callers must move the clock first. Key, text,
    // path and notches are filled in afterwards through steps.back().
    void add(StepKind kind, int line, int x = 0, int y = 0) {
        Step s{kind, time_};
        s.x = x;
        s.y = y;
        s.line = line;
        script_.steps.push_back(std::move(s));
    }

    bool readLine(int line, const std::vector<std::string_view>& w) {
        if (w.empty()) return true;
        if (script_.quits) return fail("event after quit");
        std::string_view event = w[0];
        int x = 0, y = 0;
        if (event == "wait" && w.size() >= 2 && w[1] == "idle") {
            uint32_t ms = WAIT_IDLE_DEFAULT_MS;
            if (w.size() > 3) return fail("expected \"wait idle [MAX_MS]\"");
            if (w.size() == 3 && !duration(w[2], &ms)) return false;
            add(StepKind::WaitIdle, line);
            script_.steps.back().limit = ms;
            return true;
        }
        if (event == "wait") {
            uint32_t ms = 0;
            return arity(w, 1, "wait MS") && duration(w[1], &ms) && advance(ms);
        }
        if (event == "down" || event == "move" || event == "up") {
            if (!arity(w, 2, "down|move|up X Y") || !point(w[1], w[2], &x, &y)) return false;
            add(event == "down" ? StepKind::Down : event == "move" ? StepKind::Move : StepKind::Up,
                line, x, y);
            return true;
        }
        if (event == "tap") {
            if (!arity(w, 2, "tap X Y") || !point(w[1], w[2], &x, &y)) return false;
            add(StepKind::Down, line, x, y);
            add(StepKind::Up, line, x, y);
            return true;
        }
        if (event == "rdown" || event == "rup") {
            if (!arity(w, 2, "rdown|rup X Y") || !point(w[1], w[2], &x, &y)) return false;
            add(event == "rdown" ? StepKind::RightDown : StepKind::RightUp, line, x, y);
            return true;
        }
        if (event == "rtap") {
            if (!arity(w, 2, "rtap X Y") || !point(w[1], w[2], &x, &y)) return false;
            add(StepKind::RightDown, line, x, y);
            add(StepKind::RightUp, line, x, y);
            return true;
        }
        if (event == "wheel") {
            int notches = 0;
            if (!arity(w, 3, "wheel X Y NOTCHES") || !point(w[1], w[2], &x, &y) ||
                !wheelNotches(w[3], &notches))
                return false;
            add(StepKind::Wheel, line, x, y);
            script_.steps.back().notches = notches;
            return true;
        }
        if (event == "drag") return drag(line, w);
        if (event == "key") {
            if (!arity(w, 1, "key NAME")) return false;
            KeyPress k;
            if (!keyPress(w[1], &k))
                return fail("unknown key \"" + printable(w[1]) + "\" (" + KEY_NAMES_HELP + ")");
            add(StepKind::Key, line);
            script_.steps.back().key = k;
            return true;
        }
        if (event == "snapshot") {
            if (!arity(w, 1, "snapshot FILE.png")) return false;
            std::string path(w[1]);
            if (std::string problem = checkOutputFile(path, ".png"); !problem.empty())
                return fail("snapshot " + printable(path) + ": " + problem);
            add(StepKind::Snapshot, line);
            script_.steps.back().path = std::move(path);
            return true;
        }
        if (event == "quit") {
            if (!arity(w, 0, "quit")) return false;
            add(StepKind::Quit, line);
            script_.quits = true;
            return true;
        }
        return fail("unknown event \"" + printable(event) + "\"");
    }

    // "type TEXT": the rest of the line after one blank, '#' and all, is the text.
    bool typeLine(int line, std::string_view raw) {
        if (script_.quits) return fail("event after quit");
        // Finds the event word again in the uncut line. The caller has already seen "type" there,
        // so start is valid and four characters follow it.
        size_t start = raw.find_first_not_of(" \t");
        std::string_view rest = raw.substr(start + 4);
        // Requires a blank and at least one character after it, so "type" with nothing to type is
        // refused.
        if (rest.size() < 2 || (rest[0] != ' ' && rest[0] != '\t')) return fail("expected \"type TEXT\"");
        // Removes a single blank. Any further blanks belong to the text: with two spaces after
        // "type", the first character typed is a space.
        rest.remove_prefix(1);
        std::u16string text;
        if (!typedText(rest, &text)) return fail("type: the text is not UTF-8 without control characters");
        size_t characters = 0;
        // Skips low surrogates so that a surrogate pair counts as one character against the limit.
        for (char16_t unit : text) characters += (unit & 0xFC00) != 0xDC00;
        if (characters > MAX_TYPE_LENGTH)
            return fail("type: the text is longer than " + std::to_string(MAX_TYPE_LENGTH) + " characters");
        add(StepKind::Type, line);
        script_.steps.back().text = std::move(text);
        return true;
    }

    // Down at the start; a move every interval along the line, the last at the end point when
    // the duration has passed; the up at the end point at that same moment.
    bool drag(int line, const std::vector<std::string_view>& w) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        uint32_t ms = 0;
        if (!arity(w, 5, "drag X1 Y1 X2 Y2 MS") || !point(w[1], w[2], &x1, &y1) ||
            !point(w[3], w[4], &x2, &y2) || !duration(w[5], &ms))
            return false;
        // Tested before any step is added. advance() makes the same test, so here it always fails
        // and supplies the message.
        if (uint64_t(time_) + ms > MAX_SCRIPT_DURATION_MS) return advance(ms);
        uint32_t start = time_;
        add(StepKind::Down, line, x1, y1);
        // Rounds up so that a remainder gets its own move. With an interval of 10 ms, for
        // instance, a 25 ms drag makes (25 + 9) / 10 = 3 moves, at 10, 20 and 25 ms. A drag of 0
        // ms still makes one move, to the end point.
        uint32_t moves = ms == 0 ? 1 : (ms + DRAG_MOVE_INTERVAL_MS - 1) / DRAG_MOVE_INTERVAL_MS;
        for (uint32_t k = 1; k <= moves; ++k) {
            uint32_t elapsed = k == moves ? ms : k * DRAG_MOVE_INTERVAL_MS;
            // The share of the path covered so far. The zero case avoids dividing by zero, and the
            // last move gets exactly 1.0, so it lands on the end point.
            double f = ms == 0 ? 1.0 : double(elapsed) / double(ms);
            // Computed from the start rather than accumulated, and set before add(), which reads
            // it.
            time_ = start + elapsed;
            add(StepKind::Move, line, x1 + int(std::lround((x2 - x1) * f)),
                y1 + int(std::lround((y2 - y1) * f)));
        }
        time_ = start + ms;
        add(StepKind::Up, line, x2, y2);
        return true;
    }

    std::string name_;
    int width_, height_;
    Script script_;
    // Script time in ms of the next step. It never decreases, so steps are stored in playing
    // order.
    uint32_t time_ = 0;
    std::string problem_;
};

}  // namespace

// The name is used for error messages and kept in the script; nothing is opened under it here.
bool parseScript(std::string_view text, const std::string& name, int screenWidth,
                 int screenHeight, Script* out, std::string* error) {
    return Reader(name, screenWidth, screenHeight).read(text, out, error);
}

bool loadScript(const std::string& path, int screenWidth, int screenHeight, Script* out,
                std::string* error) {
    struct stat st{};
    // Refuses directories, pipes and devices before opening, as opening a pipe could block. If
    // stat itself fails, the open below reports the reason.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *error = printable(path) + ": cannot read the script: not a regular file";
        return false;
    }
    // Binary mode leaves line ends as they are; read() strips the carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = printable(path) + ": cannot read the script: " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = printable(path) + ": cannot read the script";
        return false;
    }
    // The path doubles as the script's name, so errors read as path:line: problem.
    return parseScript(text.str(), path, screenWidth, screenHeight, out, error);
}

}  // namespace headless
