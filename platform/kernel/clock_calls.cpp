// The performance counter and the calendar on the device's clock. Under the virtual clock
// both are derived from the device's elapsed time, the calendar from a fixed start, so that a
// replay reads the same values on every run and machine.
#include "platform/kernel/kernel_state.h"

#include <chrono>
#include <ctime>

namespace {

// Reads of the clock are first noted with the kernel, then answered from elapsed() or from the
// host's clocks, as config.virtualClock decides. Calendar values pass through one form, signed
// milliseconds since the Unix epoch: a pair of inverse functions turns its days into dates and
// back, and fromUnixMs splits it into SYSTEMTIME fields. A file time is the same number moved to
// the 1601 epoch and counted in 100 ns units, so the conversions between the two structures also
// go through it.
constexpr LONGLONG COUNTS_PER_SECOND = 1000000;  // the counter counts microseconds
constexpr int64_t MICROSECONDS_PER_MS = 1000;
constexpr int64_t FILETIME_UNITS_PER_MS = 10000;  // 100 ns units
// Seconds from the file-time epoch (1601-01-01) to the Unix epoch (1970-01-01).
constexpr int64_t FILETIME_TO_UNIX_SECONDS = 11644473600;
// The virtual clock's calendar starts at 2010-01-01 00:00:00 UTC, in Unix seconds.
constexpr int64_t VIRTUAL_EPOCH_UNIX_SECONDS = 1262304000;
constexpr int64_t MS_PER_DAY = 86400000;
constexpr int64_t LARGEST_FILETIME = 0x7FFFFFFFFFFFFFFF;
constexpr int LAST_SYSTEMTIME_YEAR = 30827;  // the largest year a file time reaches

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so that the leap day falls at the end and one formula gives the
    // month starts. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down by 399 first; that keeps
    // yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The last term matters only for day 146096,
    // the end of an era, which would otherwise come out as year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

// Milliseconds since the Unix epoch to a SYSTEMTIME; 1970-01-01 was a Thursday.
SYSTEMTIME fromUnixMs(int64_t ms) {
    // Rounds down, so that inDay is not negative before 1970: ms = -1 gives days = -1 and inDay =
    // 86399999, which is 23:59:59.999 on 1969-12-31.
    int64_t days = ms >= 0 ? ms / MS_PER_DAY : (ms - MS_PER_DAY + 1) / MS_PER_DAY;
    int64_t inDay = ms - days * MS_PER_DAY;
    int64_t y;
    unsigned m, d;
    civilFromDays(days, &y, &m, &d);
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    // The remainder can be negative, hence the added 7; the 4 is Thursday with Sunday as 0. Day 0
    // gives 4 and day -1 gives 3, a Wednesday.
    t.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    t.wHour = static_cast<WORD>(inDay / 3600000);
    t.wMinute = static_cast<WORD>(inDay / 60000 % 60);
    t.wSecond = static_cast<WORD>(inDay / 1000 % 60);
    t.wMilliseconds = static_cast<WORD>(inDay % 1000);
    return t;
}

// The program's reads of the calendar; the device's own go to calendarNowUnixMs.
int64_t nowUnixMs() {
    kernel::noteClockRead();
    return kernel::calendarNowUnixMs();
}

bool daysInMonthValid(int year, int month, int day) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it indexes DAYS below.
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= DAYS[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

namespace kernel {

int64_t calendarNowUnixMs() {
    if (device().config.virtualClock) return VIRTUAL_EPOCH_UNIX_SECONDS * 1000 + static_cast<int64_t>(elapsed());
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace kernel

extern "C" {

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    kernel::Device& d = kernel::device();
    kernel::noteClockRead();
    if (d.config.virtualClock) {
        // The virtual counter moves in whole milliseconds: 25 ms elapsed reads as 25000 counts.
        count->QuadPart = static_cast<LONGLONG>(kernel::elapsed()) * MICROSECONDS_PER_MS;
    } else {
        // The steady clock does not follow changes to the host's date, so the count cannot run
        // backwards when the date is set.
        count->QuadPart = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - d.realStart)
                              .count();
    }
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    frequency->QuadPart = COUNTS_PER_SECOND;
    return TRUE;
}

void WINAPI GetSystemTime(LPSYSTEMTIME time) {
    if (time) *time = fromUnixMs(nowUnixMs());
}

void WINAPI GetLocalTime(LPSYSTEMTIME time) {
    if (!time) return;
    const int64_t ms = nowUnixMs();
    // Virtual local time equals UTC, because the host's time zone would make a replay differ
    // between machines.
    if (kernel::device().config.virtualClock) {
        *time = fromUnixMs(ms);
        return;
    }
    // The offset is worked out in whole seconds and added to ms, which keeps the milliseconds that
    // std::tm lacks. With UTC at 23:30 and local time at 08:30 the next day, it is 86400 - 15 *
    // 3600 = 32400 seconds, or nine hours.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{}, local{};
    gmtime_r(&seconds, &utc);
    localtime_r(&seconds, &local);
    // The zone's offset now, daylight saving included: local minus UTC as calendar values.
    const int64_t offsetSeconds =
        (daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday)) -
         daysFromCivil(utc.tm_year + 1900, static_cast<unsigned>(utc.tm_mon + 1), static_cast<unsigned>(utc.tm_mday))) * 86400 +
        (local.tm_hour - utc.tm_hour) * 3600 + (local.tm_min - utc.tm_min) * 60 + (local.tm_sec - utc.tm_sec);
    *time = fromUnixMs(ms + offsetSeconds * 1000);
}

void WINAPI GetSystemTimeAsFileTime(LPFILETIME time) {
    if (!time) return;
    const int64_t units = (nowUnixMs() + FILETIME_TO_UNIX_SECONDS * 1000) * FILETIME_UNITS_PER_MS;
    time->dwLowDateTime = static_cast<DWORD>(units);
    time->dwHighDateTime = static_cast<DWORD>(units >> 32);
}

BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* t, LPFILETIME fileTime) {
    // The checks come before any arithmetic: the month must be a valid index, and the year limits
    // keep the result between 0 and the largest signed 64-bit value. wDayOfWeek is ignored, so a
    // wrong weekday does not fail the call.
    if (!t || !fileTime || t->wYear < 1601 || t->wYear > LAST_SYSTEMTIME_YEAR ||
        !daysInMonthValid(t->wYear, t->wMonth, t->wDay) || t->wHour > 23 || t->wMinute > 59 ||
        t->wSecond > 59 || t->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t days = daysFromCivil(t->wYear, t->wMonth, t->wDay);
    const int64_t ms = days * MS_PER_DAY + t->wHour * 3600000LL + t->wMinute * 60000LL + t->wSecond * 1000LL +
                       t->wMilliseconds;
    const int64_t units = (ms + FILETIME_TO_UNIX_SECONDS * 1000) * FILETIME_UNITS_PER_MS;
    fileTime->dwLowDateTime = static_cast<DWORD>(units);
    fileTime->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(units) >> 32);
    return TRUE;
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME t) {
    if (!fileTime || !t) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const uint64_t units = (static_cast<uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    // File times with the top bit set are refused. Zero is accepted and becomes Monday 1601-01-01,
    // through a negative ms that fromUnixMs rounds down.
    if (units > static_cast<uint64_t>(LARGEST_FILETIME)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The division drops whatever is below a millisecond, so a round trip through SYSTEMTIME can
    // lose up to 9999 units.
    const int64_t ms = static_cast<int64_t>(units / FILETIME_UNITS_PER_MS) - FILETIME_TO_UNIX_SECONDS * 1000;
    *t = fromUnixMs(ms);
    return TRUE;
}

}  // extern "C"
