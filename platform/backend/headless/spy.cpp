// The message log. A message that sends no other message before it returns takes one line
// with its result; one that does is shown by its line, the lines of what it sent (one level
// deeper), and a return line ("<-") with its result, as the classic spy tools show them.
#include "platform/backend/headless/spy.h"

#include "platform/backend/headless/message_names.h"
#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/printable.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <vector>

namespace headless {

namespace {

constexpr int INDENT_PER_DEPTH = 2;
// Values beyond 32 bits are addresses in this process (a record, a buffer, a function): they
// differ from run to run, so the log shows them as "<ptr>" and stays comparable across runs.
// (Where addresses are 32 bits, as in the browser, no value is beyond and each shows as it is.)
constexpr int64_t LARGEST_PLAIN_VALUE = 0xFFFFFFFF;

std::string formatValue(uintptr_t v, ParamKind kind) {
    char buffer[48];
    switch (kind) {
    case ParamKind::Point:
        std::snprintf(buffer, sizeof buffer, "(%d,%d)", GET_X_LPARAM(v), GET_Y_LPARAM(v));
        return buffer;
    case ParamKind::Signed:
        std::snprintf(buffer, sizeof buffer, "%" PRIdPTR, intptr_t(v));
        return buffer;
    case ParamKind::Text:
        if (v) return quoteText(reinterpret_cast<const WCHAR*>(v));
        break;
    case ParamKind::Create:
        if (v) {
            auto* cs = reinterpret_cast<const CREATESTRUCTW*>(v);
            if (!cs->lpszName) return "{}";
            // A resource ordinal in place of a name (a dialog's icon control): its id.
            if (cs->lpszName[0] == 0xFFFF) return "{name #" + std::to_string(cs->lpszName[1]) + "}";
            return "{name " + quoteText(cs->lpszName) + "}";
        }
        break;
    case ParamKind::Hex:
    case ParamKind::TextOut:
        break;
    }
    if (int64_t(intptr_t(v)) > LARGEST_PLAIN_VALUE) return "<ptr>";
    std::snprintf(buffer, sizeof buffer, "0x%" PRIxPTR, v);
    return buffer;
}

struct Pending {
    std::string line;  // an enter line not yet written, waiting for its result
    int depth = -1;
    const MessageSpy* owner = nullptr;
};
thread_local Pending t_pending;
// Per nesting depth of this thread: whether the message being handled there is logged, so
// that its return line follows its own line, and a filtered one leaves no trace.
thread_local std::vector<char> t_shown;

std::string classOf(HWND hwnd) {
    WCHAR name[256] = {};
    const int n = GetClassNameW(hwnd, name, 256);
    std::string out;
    for (int i = 0; i < n; ++i) out += name[i] < 0x80 ? char(name[i]) : '?';
    return out;
}

}  // namespace

std::string quoteText(const WCHAR* text, size_t maxChars) {
    std::string out = "\"";
    size_t count = 0;
    for (const WCHAR* p = text; *p; ++p) {
        if (count++ == maxChars) {
            out += "...";
            break;
        }
        uint32_t c = *p;
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out + "\"";
}

std::string MessageSpy::formatEnter(const dev::MessageEvent& e, const std::string& window) {
    MessageInfo info = messageInfo(e.message);
    char time[24];
    std::snprintf(time, sizeof time, "%10u ", e.time);
    std::string line = time;
    line.append(size_t(e.depth < 0 ? 0 : e.depth) * INDENT_PER_DEPTH, ' ');
    line += e.posted ? "P " : "S ";
    line += window + " " + messageName(e.message);
    line += " wp=" + formatValue(e.wParam, info.wParam);
    if (info.lParam != ParamKind::TextOut) line += " lp=" + formatValue(uintptr_t(e.lParam), info.lParam);
    return line;
}

std::string MessageSpy::formatResult(const dev::MessageEvent& e) {
    MessageInfo info = messageInfo(e.message);
    std::string out = " -> ";
    out += formatValue(uintptr_t(e.result), info.result);
    if (info.lParam == ParamKind::TextOut && e.lParam && e.result >= 0) {
        out += ' ';
        out += quoteText(reinterpret_cast<const WCHAR*>(e.lParam));
    }
    return out;
}

MessageSpy::~MessageSpy() {
    if (hookId_ >= 0 || debugHookId_ >= 0 || open_) finish();
}

bool MessageSpy::start(const std::string& path, std::string* error, SpyFilter filter) {
    path_ = path;
    filter_ = std::move(filter);
    // Named at once and written in place, a line at a time, so that it can be followed as it
    // grows (tail -F); a write that fails removes it.
    static const char HEADER[] = "# time (ms)  P posted / S sent  window  message  wParam  lParam  -> result\n";
    std::string problem;
    if (!file_.create(path, &problem) || !file_.write(HEADER, sizeof HEADER - 1) || !file_.flush() ||
        !file_.publish(&problem)) {
        *error = problem.empty() ? printable(path) + ": " + std::strerror(file_.writeError()) : problem;
        file_.discard();
        return false;
    }
    open_ = true;
    hookId_ = dev::addMessageHook({
        .enter = [this](const dev::MessageEvent& e) { onEnter(e); },
        .leave = [this](const dev::MessageEvent& e) { onLeave(e); },
    });
    debugHookId_ = dev::addDebugOutputHook([this](uint32_t time, const WCHAR* text) { onDebugOutput(time, text); });
    return true;
}

void MessageSpy::onEnter(const dev::MessageEvent& e) {
    const size_t depth = size_t(e.depth < 0 ? 0 : e.depth);
    if (t_shown.size() <= depth) t_shown.resize(depth + 1, 1);
    t_shown[depth] = filter_.empty() || filter_.matches(classOf(e.hwnd), messageName(e.message));
    if (!t_shown[depth]) return;
    if (t_pending.owner == this && !t_pending.line.empty()) writeLine(t_pending.line + " ...");
    t_pending.line = formatEnter(e, dev::describeWindow(e.hwnd));
    t_pending.depth = e.depth;
    t_pending.owner = this;
}

void MessageSpy::onLeave(const dev::MessageEvent& e) {
    const size_t depth = size_t(e.depth < 0 ? 0 : e.depth);
    if (depth < t_shown.size() && !t_shown[depth]) return;
    if (t_pending.owner == this && !t_pending.line.empty() && t_pending.depth == e.depth) {
        writeLine(t_pending.line + formatResult(e));
        t_pending.line.clear();
        return;
    }
    if (t_pending.owner == this && !t_pending.line.empty()) {
        writeLine(t_pending.line + " ...");
        t_pending.line.clear();
    }
    char time[24];
    std::snprintf(time, sizeof time, "%10u ", e.time);
    std::string line = time;
    line.append(size_t(e.depth < 0 ? 0 : e.depth) * INDENT_PER_DEPTH, ' ');
    line += "<- " + messageName(e.message) + formatResult(e);
    writeLine(line);
}

// The program's debugger output, in line with the messages around it.
void MessageSpy::onDebugOutput(uint32_t time, const WCHAR* text) {
    if (t_pending.owner == this && !t_pending.line.empty()) {
        writeLine(t_pending.line + " ...");
        t_pending.line.clear();
    }
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "%10u ", time);
    writeLine(std::string(stamp) + "D OutputDebugString " + quoteText(text));
}

void MessageSpy::writeLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return;
    const std::string whole = line + '\n';
    if (file_.write(whole.data(), whole.size()) && file_.flush()) return;
    // Half a log would read as a whole one that ended early: none at all, and a line saying why.
    const int code = file_.writeError();
    file_.unpublish();
    open_ = false;
    reportOutputFailure(printable(path_) + ": " + std::strerror(code));
}

bool MessageSpy::finish() {
    if (hookId_ >= 0) dev::removeMessageHook(hookId_);
    if (debugHookId_ >= 0) dev::removeDebugOutputHook(debugHookId_);
    hookId_ = debugHookId_ = -1;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return false;
    open_ = false;
    std::string error;
    if (file_.close(&error)) return true;
    reportOutputFailure(error);
    return false;
}

}  // namespace headless
