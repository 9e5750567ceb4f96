// The device's front door: from the device flags to a running program. Which back end runs:
// --headless never opens a window; --zoom asks for one; --replay without --zoom is headless on
// the virtual clock; otherwise a window opens when a display can be opened, and without one
// the program's built-in tour ("TOUR" resource) is replayed headless and recorded.
#include "platform/backend/headless/flags.h"
#include "platform/backend/headless/frame_outputs.h"
#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/output_paths.h"
#include "platform/backend/headless/printable.h"
#include "platform/backend/headless/replay_driver.h"
#include "platform/backend/headless/script.h"
#include "platform/backend/headless/signals.h"
#include "platform/backend/headless/spy.h"
#include "platform/backend/rendezvous/rendezvous.h"
#include "platform/device.h"
#include "platform/kernel/kernel_state.h"
#ifdef SWIPELIST_HAVE_SDL
#include "platform/backend/sdl/desktop_window.h"
#endif
#ifdef SWIPELIST_HAVE_WEB
#include "platform/backend/web/page.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dev {

namespace {

constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_OUTPUT_FAILED = 1;

std::string programName(const char* argv0) {
    std::string name = argv0 ? argv0 : "program";
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Asked only where the desktop window is built.
[[maybe_unused]] bool haveDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(var);
        if (value && *value) return true;
    }
    return false;
}

// The program's built-in tour, a UTF-8 gesture script; nullopt when it carries none.
std::optional<std::string> builtInTour() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, u"TOUR", RT_RCDATA);
    if (!resource) return std::nullopt;
    HGLOBAL data = LoadResource(module, resource);
    const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    if (!bytes) return std::nullopt;
    return std::string(bytes, SizeofResource(module, resource));
}

// Each snapshot of a script can be written where it asks (checked just before the run, as
// every other output): false with "FILE:LINE: snapshot PATH: problem".
bool checkScriptOutputs(const headless::Script& script, std::string* error) {
    for (const headless::Step& step : script.steps) {
        if (step.kind != headless::StepKind::Snapshot) continue;
        if (std::string problem = headless::checkOutputCanBeWritten(step.path, ".png"); !problem.empty()) {
            *error = script.name + ":" + std::to_string(step.line) + ": snapshot " + headless::printable(step.path) +
                     ": " + problem;
            return false;
        }
    }
    return true;
}

// The device's folder on the real clock: the user's, kept from run to run, as a handheld keeps
// its storage. Empty (a fresh folder for the run) when it cannot be made, with a line saying so.
std::string userFilesFolder(const std::string& program) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = data && *data ? data : home && *home ? std::string(home) + "/.local/share" : "";
    if (base.empty()) return {};
    std::string folder = base + "/swipelist/files";
    // Every folder on the way, as a program that keeps its data there makes them.
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) mkdir(folder.substr(0, at).c_str(), 0700);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "%s: the device's folder %s cannot be made (%s); its files last for this run only\n",
                     headless::printable(program).c_str(), headless::printable(folder).c_str(), std::strerror(errno));
        return {};
    }
    return folder;
}

int badInput(const std::string& program, const std::string& message) {
    // The pieces echoed from the input are escaped and cut where they are quoted; the whole
    // line is passed through once more for the paths that other checks put in it.
    std::fprintf(stderr, "%s: %s\n", headless::printable(program).c_str(),
                 headless::printable(message, headless::PRINTABLE_WHOLE).c_str());
    return EXIT_BAD_INPUT;
}

}  // namespace

int deviceMain(int argc, char** argv, ProgramEntry entry) {
    // Before anything is opened: an early SIGTERM then waits for the program to close.
    headless::SignalWatcher signals;
    signals.install();
    const std::string program = programName(argc > 0 ? argv[0] : nullptr);
    headless::setProgramName(program);
    headless::Flags flags;
    std::string error;
    if (!headless::parseFlags(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                              &flags, &error))
        return badInput(program, error);
    if (flags.help) {
        std::fputs(headless::flagsUsage(program).c_str(), stdout);
        return 0;
    }
    if (flags.version) {
        std::printf("%s %s\n", program.c_str(), SWIPELIST_VERSION);
        return 0;
    }
    if (!headless::checkFlagOutputs(flags, &error)) return badInput(program, error);

    std::optional<headless::Script> script;
    if (!flags.replay.empty()) {
        script.emplace();
        if (!headless::loadScript(flags.replay, flags.screenWidth, flags.screenHeight, &*script,
                                  &error))
            return badInput(program, error);
    }

    bool windowOpen = false;
    bool desktopWindow = false;
#ifdef SWIPELIST_HAVE_WEB
    // In the browser the page is the window, a replay's too, which runs there on the virtual
    // clock as a headless one does, so that the canvas shows the headless device's frames.
    web::Page page;
    page.open(flags.screenWidth, flags.screenHeight);
    windowOpen = true;
#endif
#ifdef SWIPELIST_HAVE_SDL
    sdl::DesktopWindow window;
    if (!flags.headless && (flags.zoom || !script)) {
        if (haveDisplay() && window.open(flags.screenWidth, flags.screenHeight, flags.dpi,
                                         flags.zoom, program + " (device)", &error)) {
            windowOpen = desktopWindow = true;
            if (!window.notice().empty())
                std::fprintf(stderr, "%s: %s\n", program.c_str(), window.notice().c_str());
        } else if (flags.zoom || haveDisplay()) {
            // A display that would not take the window is worth a line: the run goes on
            // headless (the built-in tour, without a script) where a window was expected.
            std::fprintf(stderr, "%s: no window (%s); running headless\n", program.c_str(),
                         haveDisplay() ? error.c_str() : "no display");
        }
    }
#else
    if (flags.zoom)
        std::fprintf(stderr, "%s: built without the desktop window; running headless\n",
                     program.c_str());
#endif

    // No window and nothing to replay: the built-in tour, unless a headless run was asked for.
    // Its recording and final screen are written only when there is a tour to record.
    bool tour = false;
    if (!windowOpen && !flags.headless && !script) {
        if (std::optional<std::string> text = builtInTour()) {
            tour = true;
            script.emplace();
            if (!headless::parseScript(*text, "built-in tour", flags.screenWidth, flags.screenHeight,
                                       &*script, &error))
                return badInput(program, error);
            if (flags.record.empty()) flags.record = "./" + program + "-tour.gif";
            if (flags.snapshot.empty()) flags.snapshot = "./" + program + "-tour.png";
            if (!headless::checkFlagOutputs(flags, &error)) return badInput(program, error);
        }
    }
    if (script && !checkScriptOutputs(*script, &error)) return badInput(program, error);
    if (!windowOpen && !script) {
        std::fprintf(stderr, "%s: %s; running headless until the program ends or is stopped (Ctrl+C)\n",
                     program.c_str(), flags.headless ? "no script" : "no display and no built-in tour");
    }

    Config config;
    config.screenWidth = flags.screenWidth;
    config.screenHeight = flags.screenHeight;
    config.dpi = flags.dpi;
    config.virtualClock = flags.virtualClock || (script && !windowOpen);
#ifdef SWIPELIST_HAVE_WEB
    config.virtualClock = config.virtualClock || script.has_value();
#endif
    config.programName = program;
    if (flags.locale == "en-US") config.locale = 0x0409;
    if (!flags.files.empty()) {
        bool made;
        if (!headless::prepareOutputDir(flags.files, &made, &error)) return badInput(program, error);
        config.filesFolder = flags.files;
    } else if (!config.virtualClock) {
        config.filesFolder = userFilesFolder(program);
    }
    start(config);
    setSharedName(desktopWindow && flags.device.empty() ? rendezvous::desktopDeviceName() : flags.device);

    headless::FrameOutputs outputs;
    headless::FrameOutputs::Paths outputPaths;
    outputPaths.record = flags.record;
    outputPaths.frames = flags.frames;
    outputPaths.snapshot = !flags.snapshot.empty();
    outputPaths.recordFromBegin = script.has_value();
    if (!outputs.open(outputPaths, flags.screenWidth, flags.screenHeight, &error)) {
        stop();
        return badInput(program, error);
    }
    headless::MessageSpy spy;
    if (!flags.spy.empty() && !spy.start(flags.spy, &error, flags.spyMessages)) {
        outputs.abandon();
        stop();
        return badInput(program, error);
    }
#ifdef SWIPELIST_HAVE_SDL
    if (desktopWindow) {
        outputs.setPresenter([&window](const Frame& frame) { window.present(frame); });
        window.enableInput();
        // A second start of the program brings this one to the front on the desktop too.
        rendezvous::setRaiseListener([&window] { window.raise(); });
    }
#endif
#ifdef SWIPELIST_HAVE_WEB
    outputs.setPresenter([&page](const Frame& frame) { page.present(frame); });
    if (!script) page.enableInput();
#endif
    setFrameSink([&outputs](const Frame& frame) { outputs.onFrame(frame); });

    signals.start();
    std::unique_ptr<headless::ReplayDriver> driver;
    if (script) {
        driver = std::make_unique<headless::ReplayDriver>(
            std::move(*script), [&outputs] { outputs.begin(); }, [&] {
                outputs.freeze();
#ifdef SWIPELIST_HAVE_WEB
                page.freeze(screen());
#endif
            });
        if (!driver->start()) std::fprintf(stderr, "%s: cannot start the replay\n", program.c_str());
    }

    WCHAR emptyCommandLine[1] = {0};
    int code = 0;
    try {
        code = entry(GetModuleHandleW(nullptr), nullptr, emptyCommandLine, SW_SHOW);
    } catch (const kernel::ThreadExit& exit) {
        code = static_cast<int>(exit.code);  // ExitThread on the program's main thread
    }

    bool ok = true, stalled = false;
    if (driver) {
        driver->finish();
        ok = driver->succeeded();
        stalled = driver->idleTimedOut();
    }
    uint32_t endTime = now();
    setFrameSink(nullptr);
    signals.stopWatching();
    if (!outputs.finish(flags.snapshot, endTime)) ok = false;
    if (!flags.spy.empty() && !spy.finish()) ok = false;
    if (headless::anyOutputFailed()) ok = false;
    signals.stop();
#ifdef SWIPELIST_HAVE_SDL
    rendezvous::setRaiseListener(nullptr);
#endif
    stop();
#ifdef SWIPELIST_HAVE_SDL
    window.close();
#endif
#ifdef SWIPELIST_HAVE_WEB
    page.close();
#endif
    if (tour && outputs.recordingWritten())
        std::printf("%s: tour recording: %s\n", program.c_str(), flags.record.c_str());
    if (tour && outputs.snapshotWritten())
        std::printf("%s: final frame: %s\n", program.c_str(), flags.snapshot.c_str());
    int exitCode = ok || code != 0 ? code : EXIT_OUTPUT_FAILED;
    if (stalled) exitCode = EXIT_STALLED;  // the script waited for a rest that never came
#ifdef SWIPELIST_HAVE_SDL
    if (window.abandoned()) {
        // The window's thread is still inside the display's library, which cannot be made to
        // give up; the libraries' destructors must not run beside it. Every output is complete.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
#endif
    return exitCode;
}

}  // namespace dev
