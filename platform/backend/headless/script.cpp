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

struct KeyWord {
    const char* word;
    ScriptKey key;
};
constexpr KeyWord KEY_WORDS[] = {
    {"up", ScriptKey::Up},           {"down", ScriptKey::Down},
    {"home", ScriptKey::Home},       {"end", ScriptKey::End},
    {"softkey1", ScriptKey::SoftKey1}, {"softkey2", ScriptKey::SoftKey2},
    {"ctrl+q", ScriptKey::CtrlQ},    {"ctrl+a", ScriptKey::CtrlA},
};

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

class Reader {
public:
    Reader(const std::string& name, int width, int height)
        : name_(name), width_(width), height_(height) {}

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
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            if (!readLine(lineNo, splitWords(line))) {
                *error = printable(name_) + ":" + std::to_string(lineNo) + ": " + problem_;
                return false;
            }
            if (end == text.size()) break;
        }
        script_.length = time_;
        *out = std::move(script_);
        return true;
    }

private:
    bool fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    bool number(std::string_view word, const char* what, long long max, long long* value) {
        long long v = 0;
        auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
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

    bool point(std::string_view xWord, std::string_view yWord, int* x, int* y) {
        long long vx = 0, vy = 0;
        for (auto [word, v, limit, axis] :
             {std::tuple{xWord, &vx, width_, "x"}, std::tuple{yWord, &vy, height_, "y"}}) {
            auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), *v);
            if (ec != std::errc() || ptr != word.data() + word.size())
                return fail(std::string("coordinate ") + axis + " \"" + printable(word) +
                            "\" is not a whole number");
            if (*v < 0 || *v >= limit)
                return fail("point (" + std::string(xWord) + ", " + std::string(yWord) +
                            ") is off the " + std::to_string(width_) + "x" +
                            std::to_string(height_) + " screen");
        }
        *x = static_cast<int>(vx);
        *y = static_cast<int>(vy);
        return true;
    }

    bool arity(const std::vector<std::string_view>& w, size_t args, const char* usage) {
        if (w.size() != args + 1) return fail(std::string("expected \"") + usage + "\"");
        return true;
    }

    bool advance(uint32_t ms) {
        if (uint64_t(time_) + ms > MAX_SCRIPT_DURATION_MS)
            return fail("the script runs past " + std::to_string(MAX_SCRIPT_DURATION_MS) + " ms");
        time_ += ms;
        return true;
    }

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
        if (event == "drag") return drag(line, w);
        if (event == "key") {
            if (!arity(w, 1, "key NAME")) return false;
            for (const KeyWord& k : KEY_WORDS) {
                if (w[1] == k.word) {
                    add(StepKind::Key, line);
                    script_.steps.back().key = k.key;
                    return true;
                }
            }
            return fail("unknown key \"" + printable(w[1]) +
                        "\" (up, down, home, end, softkey1, softkey2, ctrl+q, ctrl+a)");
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

    // Down at the start; a move every interval along the line, the last at the end point when
    // the duration has passed; the up at the end point at that same moment.
    bool drag(int line, const std::vector<std::string_view>& w) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        uint32_t ms = 0;
        if (!arity(w, 5, "drag X1 Y1 X2 Y2 MS") || !point(w[1], w[2], &x1, &y1) ||
            !point(w[3], w[4], &x2, &y2) || !duration(w[5], &ms))
            return false;
        if (uint64_t(time_) + ms > MAX_SCRIPT_DURATION_MS) return advance(ms);
        uint32_t start = time_;
        add(StepKind::Down, line, x1, y1);
        uint32_t moves = ms == 0 ? 1 : (ms + DRAG_MOVE_INTERVAL_MS - 1) / DRAG_MOVE_INTERVAL_MS;
        for (uint32_t k = 1; k <= moves; ++k) {
            uint32_t elapsed = k == moves ? ms : k * DRAG_MOVE_INTERVAL_MS;
            double f = ms == 0 ? 1.0 : double(elapsed) / double(ms);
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
    uint32_t time_ = 0;
    std::string problem_;
};

}  // namespace

bool parseScript(std::string_view text, const std::string& name, int screenWidth,
                 int screenHeight, Script* out, std::string* error) {
    return Reader(name, screenWidth, screenHeight).read(text, out, error);
}

bool loadScript(const std::string& path, int screenWidth, int screenHeight, Script* out,
                std::string* error) {
    struct stat st{};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *error = printable(path) + ": cannot read the script: not a regular file";
        return false;
    }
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
    return parseScript(text.str(), path, screenWidth, screenHeight, out, error);
}

}  // namespace headless
