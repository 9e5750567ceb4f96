// Device flag parsing: strict values (no trailing junk, sane ranges) so a typo is a clear
// error rather than a device of an unexpected size.
#include "platform/backend/headless/flags.h"

#include "platform/backend/headless/output_paths.h"
#include "platform/backend/headless/printable.h"
#include "platform/backend/headless/recording.h"

#include <charconv>
#include <set>

namespace headless {

namespace {

// Turns command line arguments into a Flags value, then checks the output paths as a separate
// step. parseFlags fills a local Flags one argument at a time, applies the rules that need the
// finished set, and copies the result out only when all of them passed, so a failed parse leaves
// the caller's Flags as it was. The first problem found puts its message in error and ends the
// work. checkFlagOutputs takes the parsed result and puts each given path to the output path
// helpers.
constexpr int MIN_SCREEN_PIXELS = 64;
constexpr int MAX_SCREEN_PIXELS = 4096;
constexpr int MIN_DPI = 48;
constexpr int MAX_DPI = 960;
constexpr int MAX_ZOOM = 16;

// The whole text must be the number: from_chars skips no leading space, reports overflow through
// ec, and leaves ptr at the first character it could not use, so "96dpi" stops at the 'd' and
// fails. The output is written only on success.
bool readInt(const std::string& text, int lo, int hi, int* out) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool readScreen(const std::string& text, int* w, int* h) {
    // Splits at the first 'x': "240x320" gives 240 and 320, while "240x320x2" leaves "320x2" for
    // the height, which readInt refuses. The width may already be stored when the height fails;
    // that does no harm, as parseFlags passes fields of its local copy.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return readInt(text.substr(0, x), MIN_SCREEN_PIXELS, MAX_SCREEN_PIXELS, w) &&
           readInt(text.substr(x + 1), MIN_SCREEN_PIXELS, MAX_SCREEN_PIXELS, h);
}

}  // namespace

bool parseFlags(const std::vector<std::string>& args, Flags* out, std::string* error) {
    Flags f;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments that start with "--" are split, and at the first '=', so "--spy=a=b" has
        // the value "a=b".
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        auto takeValue = [&](const char* what) {
            if (inlineValue) return true;
            // A following argument that starts with "--" is taken for the next flag, so "--spy
            // --headless" reports a missing value rather than logging to a file of that name. A
            // value that really starts that way can still be given after '='.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                *error = flag + ": missing value (" + what + ")";
                return false;
            }
            // Moving i on consumes the value; otherwise the loop would read it again as a flag.
            value = args[++i];
            return true;
        };
        auto noValue = [&] {
            if (!inlineValue) return true;
            *error = flag + ": takes no value";
            return false;
        };
        auto bad = [&](const std::string& expected) {
            *error = printable(flag) + ": bad value \"" + printable(value) + "\" (expected " + expected + ")";
            return false;
        };
        // The '=' part is already cut off here, so "--dpi=96 --dpi 120" counts as a repeat.
        if (!seen.insert(flag).second) {
            *error = flag + ": given twice";
            return false;
        }
        if (flag == "--screen") {
            if (!takeValue("WxH")) return false;
            if (!readScreen(value, &f.screenWidth, &f.screenHeight))
                return bad("WxH, each " + std::to_string(MIN_SCREEN_PIXELS) + ".." +
                           std::to_string(MAX_SCREEN_PIXELS));
        } else if (flag == "--dpi") {
            if (!takeValue("N")) return false;
            if (!readInt(value, MIN_DPI, MAX_DPI, &f.dpi))
                return bad(std::to_string(MIN_DPI) + ".." + std::to_string(MAX_DPI));
        } else if (flag == "--zoom") {
            if (!takeValue("N")) return false;
            if (!readInt(value, 1, MAX_ZOOM, &f.zoom)) return bad("1.." + std::to_string(MAX_ZOOM));
        } else if (flag == "--headless") {
            if (!noValue()) return false;
            f.headless = true;
        } else if (flag == "--virtual-clock") {
            if (!noValue()) return false;
            f.virtualClock = true;
        } else if (flag == "--help" || flag == "-h") {
            f.help = true;
        } else if (flag == "--version") {
            f.version = true;
        } else {
            // Flags that store plain text share one table: the name to match, the Flags member to
            // fill, and the wording for a missing or bad value. Another such flag needs a row here
            // rather than a branch above.
            struct PathFlag {
                const char* name;
                std::string Flags::*field;
                const char* what;
            };
            static const PathFlag PATH_FLAGS[] = {
                {"--replay", &Flags::replay, "FILE"},     {"--record", &Flags::record, "FILE.gif|FILE.webp"},
                {"--frames", &Flags::frames, "DIR"},      {"--snapshot", &Flags::snapshot, "FILE.png"},
                {"--spy", &Flags::spy, "FILE"},           {"--device", &Flags::device, "NAME"},
                {"--spy-filter", &Flags::spyFilter, "PATTERNS"}, {"--files", &Flags::files, "DIR"},
                {"--locale", &Flags::locale, "ja-JP|en-US"},
            };
            const PathFlag* match = nullptr;
            for (const PathFlag& p : PATH_FLAGS)
                if (flag == p.name) match = &p;
            if (!match) {
                *error = printable(flag) + ": unknown flag (see --help)";
                return false;
            }
            if (!takeValue(match->what)) return false;
            // "--spy=" arrives here with an empty value. It has to be refused, because an empty
            // member means "not given" to the checks below and to checkFlagOutputs.
            if (value.empty()) return bad(match->what);
            f.*(match->field) = value;
        }
    }
    // This waits until all arguments are read, so --spy-filter may stand before or after --spy.
    if (!f.spyFilter.empty()) {
        if (f.spy.empty()) {
            *error = "--spy-filter: filters the message log, which needs --spy FILE";
            return false;
        }
        if (!SpyFilter::parse(f.spyFilter, &f.spyMessages, error)) return false;
    }
    if (!f.locale.empty() && f.locale != "ja-JP" && f.locale != "en-US") {
        *error = "--locale: bad value \"" + printable(f.locale) + "\" (expected ja-JP or en-US)";
        return false;
    }
    // A zoom of 0 can only mean that the flag was absent, since readInt accepts nothing below 1
    // for it.
    if (f.headless && f.zoom) {
        *error = "--zoom: a headless device has no window to zoom";
        return false;
    }
    // With no device name the loop has nothing to test and the check passes. The length is tested
    // inside the loop, so a name of 65 characters fails at its first one.
    for (char c : f.device) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        if (!ok || f.device.size() > 64) {
            *error = "--device: bad value \"" + printable(f.device) +
                     "\" (expected up to 64 letters, digits, '-', '_' or '.')";
            return false;
        }
    }
    *out = f;
    return true;
}

bool checkFlagOutputs(const Flags& f, std::string* error) {
    // The path is a reference into f, so the table copies no strings and is valid only as long as
    // f is.
    struct Output {
        const std::string& path;
        const char* extension;  // nullptr for a directory, "" for any name
    };
    const Output outputs[] = {
        {f.record, ""}, {f.snapshot, ".png"}, {f.frames, nullptr}, {f.spy, ""}, {f.files, nullptr}};
    // The recording's format is chosen by its file name, so an ending that forPath does not know
    // is refused here; the table above therefore asks for no particular extension.
    if (!f.record.empty() && !Recording::forPath(f.record)) {
        *error = f.record + ": the file name must end in " + Recording::extensions();
        return false;
    }
    for (const Output& o : outputs) {
        if (o.path.empty()) continue;
        // Either helper answers with a description of the problem, and an empty answer lets the
        // loop go on to the next path.
        std::string problem = !o.extension ? checkOutputDir(o.path) : checkOutputCanBeWritten(o.path, o.extension);
        if (!problem.empty()) {
            *error = printable(o.path) + ": " + problem;
            return false;
        }
    }
    return true;
}

// The defaults in this text are written out by hand. 240x320 and 96 repeat the initial values in
// Flags, so they must be changed together.
std::string flagsUsage(const std::string& program) {
    return "usage: " + program + " [device flags]\n"
           "  --screen WxH       screen size in pixels (default 240x320)\n"
           "  --dpi N            dots per inch (default 96)\n"
           "  --zoom N           desktop window zoom (default 2 at 96 dpi); opens a window\n"
           "  --headless         no window; real time unless a script is replayed\n"
           "  --virtual-clock    virtual time without a script\n"
           "  --replay FILE      replay a gesture script (headless, virtual time, unless --zoom)\n"
           "  --record FILE.gif  record every presented frame as an animated GIF (or FILE.webp:\n"
           "                     lossless animated WebP)\n"
           "  --frames DIR       write every presented frame as a PNG into DIR\n"
           "  --snapshot FILE.png  write the screen at exit\n"
           "  --spy FILE         log every message a window receives\n"
           "  --spy-filter PATTERNS  log only CLASS:MESSAGE or MESSAGE, * for any run, comma-separated\n"
           "  --device NAME      join the shared device NAME (single-instance checks)\n"
           "  --locale NAME      the device's locale, ja-JP (the default) or en-US\n"
           "  --files DIR        the device's own folder, where its files are (default: a fresh\n"
           "                     one under the virtual clock, else ~/.local/share/swipelist/files)\n"
           "  --version          print the program's name and version\n"
           "With no flags: a desktop window when a display can be opened, otherwise the\n"
           "built-in tour is replayed headless and recorded.\n";
}

}  // namespace headless
