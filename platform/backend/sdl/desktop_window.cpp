// The SDL2 window. Everything SDL is done on the window's own thread (video is not safe across
// threads); the device reaches it only through present(), which copies the frame and pushes a
// wake-up event, and raise(). The thread sleeps in SDL_WaitEventTimeout, so an idle program
// costs nothing, and presents at most once per display refresh. Opening is bounded in time: a
// display that never answers (a stale forwarded one) is left to its thread, which is
// abandoned.
#include "platform/backend/sdl/desktop_window.h"

#include "platform/backend/headless/printable.h"
#include "platform/backend/sdl/window_zoom.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace sdl {

namespace {

constexpr int BASE_DPI = 96;
constexpr int DEFAULT_ZOOM_AT_BASE_DPI = 2;
constexpr int FALLBACK_REFRESH_HZ = 60;
constexpr int MS_PER_SECOND = 1000;
// How long opening the window may take before the display is taken for one that will never
// answer; a working display, even a remote one, opens far sooner.
constexpr std::chrono::seconds OPEN_TIMEOUT{10};

// SDL's video drivers that show a window to someone, by the variables that name their
// displays. Without this SDL would go on to its offscreen driver when the display named cannot
// be opened, and the program would run in a window no one sees.
std::string windowingDrivers() {
    std::string drivers;
    for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    return drivers;
}

// The display(s) a failed open was about, for the user's line (the values as any echoed
// input: escaped and cut).
std::string displaysNamed() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (!named.empty()) named += ", ";
        named += std::string(variable) + "=" + headless::printable(value);
    }
    return named;
}

// Mouse positions in the window to screen pixels, rounding toward minus infinity so that a
// captured drag beyond the left or top edge stays negative.
int toScreen(int windowPixels, int zoom) {
    return windowPixels >= 0 ? windowPixels / zoom : -((-windowPixels + zoom - 1) / zoom);
}

}  // namespace

struct DesktopWindowState {
    int width = 0, height = 0;  // screen pixels
    int zoom = 1;
    std::string title;
    std::thread thread;
    Uint32 wakeEvent = 0;   // SDL user event type that wakes the thread
    Uint32 raiseEvent = 0;  // SDL user event type that brings the window to the front
    SDL_Window* window = nullptr;  // window thread only

    std::mutex mutex;               // guards frame and the open handshake
    std::condition_variable opened;
    bool openDone = false;
    bool openOk = false;
    bool abandoned = false;         // open() stopped waiting: the thread closes what it opened
    std::string openError;
    std::string zoomNotice;  // why the asked-for zoom does not fit, empty when it does
    std::vector<uint32_t> frame;    // the newest presented frame
    bool frameNew = false;

    std::atomic<bool> wakePending{false};
    std::atomic<bool> inputEnabled{false};
    std::atomic<bool> quit{false};
    bool stylusDown = false;        // window thread only
    bool rightDown = false;         // window thread only

    void run(int dpi, int requestedZoom);
    bool finishOpen(bool ok, const std::string& why);
    void raise();
    void handle(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& k);
    void wake() {
        if (wakePending.exchange(true)) return;
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    }
};

int DesktopWindow::defaultZoom(int dpi) {
    int zoom = DEFAULT_ZOOM_AT_BASE_DPI * BASE_DPI / (dpi > 0 ? dpi : BASE_DPI);
    return zoom < 1 ? 1 : zoom;
}

DesktopWindow::DesktopWindow() = default;
DesktopWindow::~DesktopWindow() { close(); }

bool DesktopWindow::open(int width, int height, int dpi, int zoom, const std::string& title,
                         std::string* error) {
    close();
    state_ = std::make_shared<DesktopWindowState>();
    std::shared_ptr<DesktopWindowState> s = state_;
    s->width = width;
    s->height = height;
    s->title = title;
    s->frame.assign(size_t(width) * height, 0);
    // The thread holds the state too: abandoned, it may outlive this object.
    s->thread = std::thread([s, dpi, zoom] { s->run(dpi, zoom); });
    std::unique_lock<std::mutex> lock(s->mutex);
    if (!s->opened.wait_for(lock, OPEN_TIMEOUT, [&s] { return s->openDone; })) {
        s->abandoned = true;
        *error = displaysNamed() + " did not answer in " + std::to_string(OPEN_TIMEOUT.count()) + " s";
        lock.unlock();
        s->thread.detach();
        state_.reset();
        abandoned_ = true;
        return false;
    }
    if (s->openOk) {
        notice_ = s->zoomNotice;
        return true;
    }
    *error = s->openError;
    lock.unlock();
    s->thread.join();
    state_.reset();
    return false;
}

void DesktopWindow::raise() {
    DesktopWindowState* s = state_.get();
    if (!s) return;
    SDL_Event e{};
    e.type = s->raiseEvent;
    SDL_PushEvent(&e);
}

void DesktopWindow::enableInput() {
    if (state_) state_->inputEnabled = true;
}

void DesktopWindow::present(const dev::Frame& frame) {
    DesktopWindowState* s = state_.get();
    if (!s || frame.width != s->width || frame.height != s->height) return;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->frame.assign(frame.pixels, frame.pixels + size_t(s->width) * s->height);
        s->frameNew = true;
    }
    s->wake();
}

void DesktopWindow::close() {
    if (!state_) return;
    state_->inputEnabled = false;
    state_->quit = true;
    state_->wakePending = false;
    state_->wake();
    state_->thread.join();
    state_.reset();
}

// False when open() has given up on the window meanwhile.
bool DesktopWindowState::finishOpen(bool ok, const std::string& why) {
    std::lock_guard<std::mutex> lock(mutex);
    openOk = ok;
    openError = why;
    openDone = true;
    opened.notify_all();
    return !abandoned;
}

void DesktopWindowState::run(int dpi, int requestedZoom) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A driver asked for in SDL_VIDEODRIVER is the user's choice, and wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, windowingDrivers().c_str());
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int refreshHz = FALLBACK_REFRESH_HZ;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        finishOpen(false, displaysNamed() + " cannot be opened: " + SDL_GetError());
        return;
    }
    wakeEvent = SDL_RegisterEvents(2);
    raiseEvent = wakeEvent + 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
    ZoomChoice choice = chooseZoom(width, height, requestedZoom, DesktopWindow::defaultZoom(dpi),
                                   usable.w, usable.h);
    zoom = choice.zoom;
    {
        std::lock_guard<std::mutex> lock(mutex);
        zoomNotice = choice.notice;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) refreshHz = mode.refresh_rate;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width * zoom, height * zoom, 0);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
    if (!texture) {
        std::string why = SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        finishOpen(false, why);
        return;
    }
    if (!finishOpen(true, {})) quit = true;

    const Uint32 frameIntervalMs = Uint32(MS_PER_SECOND / refreshHz);
    Uint32 lastPresent = 0;
    bool dirty = true;  // the first paint of the window
    while (!quit) {
        int timeout = -1;
        if (dirty) {
            Uint32 since = SDL_GetTicks() - lastPresent;
            timeout = since >= frameIntervalMs ? 0 : int(frameIntervalMs - since);
        }
        SDL_Event e;
        bool got = timeout < 0 ? SDL_WaitEvent(&e) == 1 : SDL_WaitEventTimeout(&e, timeout) == 1;
        while (got) {
            if (e.type == wakeEvent) {
                wakePending = false;
                dirty = true;
            } else if (e.type == raiseEvent) {
                raise();
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                dirty = true;
            } else {
                handle(e);
            }
            got = SDL_PollEvent(&e) == 1;
        }
        if (quit) break;
        if (dirty && SDL_GetTicks() - lastPresent >= frameIntervalMs) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                SDL_UpdateTexture(texture, nullptr, frame.data(), width * int(sizeof(uint32_t)));
                frameNew = false;
            }
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            lastPresent = SDL_GetTicks();
            dirty = false;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// To the front with the keyboard focus: SDL's raise asks the window manager to activate the
// window (on X, _NET_ACTIVE_WINDOW); the input focus is also set directly, for a display with
// no window manager to answer that request.
void DesktopWindowState::raise() {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
}

void DesktopWindowState::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        // The close button asks the program to close, as its OK key would.
        if (inputEnabled) dev::closeForeground();
        return;
    }
    if (!inputEnabled) return;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !stylusDown) {
            stylusDown = true;
            dev::pointerDown(toScreen(e.button.x, zoom), toScreen(e.button.y, zoom));
        } else if (e.button.button == SDL_BUTTON_RIGHT && !rightDown) {
            rightDown = true;
            dev::rightButtonDown(toScreen(e.button.x, zoom), toScreen(e.button.y, zoom));
        }
        break;
    case SDL_MOUSEMOTION:
        // A stylus has no hover: the pointer moves only while a button is down.
        if (stylusDown || rightDown) dev::pointerMove(toScreen(e.motion.x, zoom), toScreen(e.motion.y, zoom));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && stylusDown) {
            stylusDown = false;
            dev::pointerUp(toScreen(e.button.x, zoom), toScreen(e.button.y, zoom));
        } else if (e.button.button == SDL_BUTTON_RIGHT && rightDown) {
            rightDown = false;
            dev::rightButtonUp(toScreen(e.button.x, zoom), toScreen(e.button.y, zoom));
        }
        break;
    case SDL_MOUSEWHEEL: {
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches == 0) break;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        dev::wheel(toScreen(mx, zoom), toScreen(my, zoom), notches * WHEEL_DELTA);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(e.key);
        break;
    default:
        break;
    }
}

void DesktopWindowState::key(const SDL_KeyboardEvent& k) {
    bool down = k.type == SDL_KEYDOWN;
    UINT vk = 0;
    switch (k.keysym.sym) {
    case SDLK_UP: vk = VK_UP; break;
    case SDLK_DOWN: vk = VK_DOWN; break;
    case SDLK_HOME: vk = VK_HOME; break;
    case SDLK_END: vk = VK_END; break;
    // The dialog keys: Tab and Shift+Tab, the arrows across, Enter and Escape.
    case SDLK_LEFT: vk = VK_LEFT; break;
    case SDLK_RIGHT: vk = VK_RIGHT; break;
    case SDLK_TAB: vk = VK_TAB; break;
    case SDLK_RETURN: case SDLK_KP_ENTER: vk = VK_RETURN; break;
    case SDLK_ESCAPE: vk = VK_ESCAPE; break;
    case SDLK_LSHIFT: case SDLK_RSHIFT: vk = VK_SHIFT; break;
    // The menu keys of a program's window menu: Alt and F10, and with Alt held a letter, the
    // space bar (the system menu) and F4 (close).
    case SDLK_LALT: case SDLK_RALT: vk = VK_MENU; break;
    case SDLK_F10: vk = VK_F10; break;
    case SDLK_F4: vk = VK_F4; break;
    case SDLK_SPACE: vk = VK_SPACE; break;
    case SDLK_F1:
    case SDLK_F2:
        if (down && !k.repeat) dev::softKey(k.keysym.sym == SDLK_F1 ? 1 : 2);
        return;
    case SDLK_q:
    case SDLK_a:
        // The accelerators see the letter with Control held, whatever the host's keyboard
        // state: the device tracks its own key states from what it is sent.
        if (down && !k.repeat && (k.keysym.mod & KMOD_CTRL)) {
            UINT letter = k.keysym.sym == SDLK_q ? 'Q' : 'A';
            dev::keyDown(VK_CONTROL);
            dev::keyDown(letter);
            dev::keyUp(letter);
            dev::keyUp(VK_CONTROL);
            return;
        }
        if (!(k.keysym.mod & KMOD_ALT)) return;
        vk = k.keysym.sym == SDLK_q ? 'Q' : 'A';
        break;
    default:
        if (k.keysym.sym >= SDLK_a && k.keysym.sym <= SDLK_z && (k.keysym.mod & KMOD_ALT)) {
            vk = static_cast<UINT>('A' + (k.keysym.sym - SDLK_a));
            break;
        }
        return;
    }
    if (down)
        dev::keyDown(vk);
    else
        dev::keyUp(vk);
}

}  // namespace sdl
