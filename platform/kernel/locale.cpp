// The device's locale: Japanese (Japan) unless the device is told another (--locale), with
// English (United States) as the other it knows. GetLocaleInfoW answers the LOCALE_ values
// with a meaning on one device (names, numbers, currency, dates and times, the calendar's
// names); GetDateFormatW and GetTimeFormatW draw a date or time in a locale's pictures.
#include "platform/kernel/kernel_state.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr LCID JAPANESE = 0x0411;
constexpr LCID ENGLISH_US = 0x0409;
// Callers may OR these bits into an LCTYPE. GetLocaleInfoW masks them off before the lookup,
// because the table holds bare types and a type with a flag still set would match nothing.
constexpr DWORD TYPE_FLAGS = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER;

struct Locale {
    LCID id;
    // Index 0 is January, so a SYSTEMTIME month is used as wMonth - 1. That is only in range once
    // validDate has passed the date.
    std::array<const char16_t*, 12> months, shortMonths;
    std::array<const char16_t*, 7> days, shortDays;  // Monday first, as LOCALE_SDAYNAME1 is
    // LCTYPE and its answer, for everything but the calendar's names.
    struct Entry {
        LCTYPE type;
        // Numeric answers are kept as text too; GetLocaleInfoW turns the digits into a DWORD when
        // LOCALE_RETURN_NUMBER is asked for.
        const char16_t* value;
    };
    std::vector<Entry> entries;
};

// A further locale needs more than a row here: valueOf's paper size and the era text in
// GetDateFormatW test for JAPANESE and give the US answer to anything else, and the week's start
// and first week are fixed for all. The row must also hold the date and time pictures and both
// markers, since the formatters look them up without checking that they were found.
const Locale LOCALES[] = {
    {JAPANESE,
     {u"1月", u"2月", u"3月", u"4月", u"5月", u"6月", u"7月", u"8月", u"9月", u"10月", u"11月", u"12月"},
     {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12"},
     {u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日", u"日曜日"},
     {u"月", u"火", u"水", u"木", u"金", u"土", u"日"},
     {{{LOCALE_ILANGUAGE, u"0411"},         {LOCALE_SLANGUAGE, u"日本語 (日本)"},   {LOCALE_SABBREVLANGNAME, u"JPN"},
       {LOCALE_SNATIVELANGNAME, u"日本語"}, {LOCALE_ICOUNTRY, u"81"},              {LOCALE_SCOUNTRY, u"日本"},
       {LOCALE_SABBREVCTRYNAME, u"JPN"},    {LOCALE_SNATIVECTRYNAME, u"日本"},      {LOCALE_IDEFAULTLANGUAGE, u"0411"},
       {LOCALE_IDEFAULTCOUNTRY, u"81"},     {LOCALE_IDEFAULTCODEPAGE, u"932"},     {LOCALE_IDEFAULTANSICODEPAGE, u"932"},
       {LOCALE_SLIST, u","},                {LOCALE_IMEASURE, u"0"},               {LOCALE_SDECIMAL, u"."},
       {LOCALE_STHOUSAND, u","},            {LOCALE_SGROUPING, u"3;0"},            {LOCALE_IDIGITS, u"2"},
       {LOCALE_ILZERO, u"1"},               {LOCALE_SNATIVEDIGITS, u"0123456789"}, {LOCALE_SCURRENCY, u"¥"},
       {LOCALE_SINTLSYMBOL, u"JPY"},        {LOCALE_SMONDECIMALSEP, u"."},         {LOCALE_SMONTHOUSANDSEP, u","},
       {LOCALE_SMONGROUPING, u"3;0"},       {LOCALE_ICURRDIGITS, u"0"},            {LOCALE_IINTLCURRDIGITS, u"2"},
       {LOCALE_ICURRENCY, u"0"},            {LOCALE_INEGCURR, u"1"},               {LOCALE_SDATE, u"/"},
       {LOCALE_STIME, u":"},                {LOCALE_SSHORTDATE, u"yyyy/MM/dd"},    {LOCALE_SLONGDATE, u"yyyy'年'M'月'd'日'"},
       {LOCALE_SYEARMONTH, u"yyyy'年'M'月'"}, {LOCALE_STIMEFORMAT, u"H:mm:ss"},    {LOCALE_SSHORTTIME, u"H:mm"},
       {LOCALE_IDATE, u"2"},                {LOCALE_ILDATE, u"2"},                 {LOCALE_ITIME, u"1"},
       {LOCALE_ICENTURY, u"1"},             {LOCALE_ITLZERO, u"0"},                {LOCALE_IDAYLZERO, u"1"},
       {LOCALE_IMONLZERO, u"1"},            {LOCALE_S1159, u"午前"},               {LOCALE_S2359, u"午後"},
       {LOCALE_ITIMEMARKPOSN, u"1"},        {LOCALE_SPOSITIVESIGN, u""},           {LOCALE_SNEGATIVESIGN, u"-"},
       {LOCALE_SISO639LANGNAME, u"ja"},     {LOCALE_SISO3166CTRYNAME, u"JP"},      {LOCALE_SNAME, u"ja-JP"},
       {LOCALE_SENGLANGUAGE, u"Japanese"},  {LOCALE_SENGCOUNTRY, u"Japan"}}}},
    {ENGLISH_US,
     {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September", u"October",
      u"November", u"December"},
     {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"},
     {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
     {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
     {{{LOCALE_ILANGUAGE, u"0409"},        {LOCALE_SLANGUAGE, u"English (United States)"}, {LOCALE_SABBREVLANGNAME, u"ENU"},
       {LOCALE_SNATIVELANGNAME, u"English"}, {LOCALE_ICOUNTRY, u"1"},                 {LOCALE_SCOUNTRY, u"United States"},
       {LOCALE_SABBREVCTRYNAME, u"USA"},    {LOCALE_SNATIVECTRYNAME, u"United States"}, {LOCALE_IDEFAULTLANGUAGE, u"0409"},
       {LOCALE_IDEFAULTCOUNTRY, u"1"},      {LOCALE_IDEFAULTCODEPAGE, u"437"},     {LOCALE_IDEFAULTANSICODEPAGE, u"1252"},
       {LOCALE_SLIST, u","},                {LOCALE_IMEASURE, u"1"},               {LOCALE_SDECIMAL, u"."},
       {LOCALE_STHOUSAND, u","},            {LOCALE_SGROUPING, u"3;0"},            {LOCALE_IDIGITS, u"2"},
       {LOCALE_ILZERO, u"1"},               {LOCALE_SNATIVEDIGITS, u"0123456789"}, {LOCALE_SCURRENCY, u"$"},
       {LOCALE_SINTLSYMBOL, u"USD"},        {LOCALE_SMONDECIMALSEP, u"."},         {LOCALE_SMONTHOUSANDSEP, u","},
       {LOCALE_SMONGROUPING, u"3;0"},       {LOCALE_ICURRDIGITS, u"2"},            {LOCALE_IINTLCURRDIGITS, u"2"},
       {LOCALE_ICURRENCY, u"0"},            {LOCALE_INEGCURR, u"0"},               {LOCALE_SDATE, u"/"},
       {LOCALE_STIME, u":"},                {LOCALE_SSHORTDATE, u"M/d/yyyy"},      {LOCALE_SLONGDATE, u"dddd, MMMM d, yyyy"},
       {LOCALE_SYEARMONTH, u"MMMM yyyy"},   {LOCALE_STIMEFORMAT, u"h:mm:ss tt"},   {LOCALE_SSHORTTIME, u"h:mm tt"},
       {LOCALE_IDATE, u"0"},                {LOCALE_ILDATE, u"0"},                 {LOCALE_ITIME, u"0"},
       {LOCALE_ICENTURY, u"1"},             {LOCALE_ITLZERO, u"0"},                {LOCALE_IDAYLZERO, u"0"},
       {LOCALE_IMONLZERO, u"0"},            {LOCALE_S1159, u"AM"},                 {LOCALE_S2359, u"PM"},
       {LOCALE_ITIMEMARKPOSN, u"0"},        {LOCALE_SPOSITIVESIGN, u""},           {LOCALE_SNEGATIVESIGN, u"-"},
       {LOCALE_SISO639LANGNAME, u"en"},     {LOCALE_SISO3166CTRYNAME, u"US"},      {LOCALE_SNAME, u"en-US"},
       {LOCALE_SENGLANGUAGE, u"English"},   {LOCALE_SENGCOUNTRY, u"United States"}}}},
};

// The numbers of the calendar a locale starts its week with and counts its first week by.
constexpr LCTYPE FIRST_DAY = LOCALE_IFIRSTDAYOFWEEK, FIRST_WEEK = LOCALE_IFIRSTWEEKOFYEAR, PAPER = LOCALE_IPAPERSIZE;

// Read from the configuration on each call and not cached here, so the default ids follow whatever
// the device is set to at that moment.
LCID deviceLocale() { return kernel::device().config.locale; }

// The locale an id names: the device's for the default ids, else a known one by language.
const Locale* find(LCID id) {
    // The default ids are replaced before the search, so they go through the same table and still
    // give null if the device's own locale has no row.
    if (id == LOCALE_USER_DEFAULT || id == LOCALE_SYSTEM_DEFAULT || id == LOCALE_NEUTRAL || id == LOCALE_INVARIANT)
        id = deviceLocale();
    // Only the low 16 bits, the language with its sublanguage, are compared. 0x00010411, Japanese
    // with another sort order, finds 0x0411, while 0x0809, British English, does not find 0x0409.
    for (const Locale& l : LOCALES)
        if (LANGIDFROMLCID(l.id) == LANGIDFROMLCID(id)) return &l;
    return nullptr;
}

// Zero can stand for failure because no success returns it: text answers count their terminating
// zero, so they are at least 1, and a number answer is 2.
int fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// Copies the answer with its zero when size allows (size 0 asks for the size it needs).
int give(const std::u16string& value, LPWSTR out, int size) {
    // Sizes are in UTF-16 units, not bytes. "JPN" needs 4: size 0 returns 4, size 3 fails with the
    // buffer untouched, and size 4 copies the text and its zero.
    int needed = static_cast<int>(value.size()) + 1;
    if (size == 0) return needed;
    if (!out || size < needed) return fail(ERROR_INSUFFICIENT_BUFFER);
    std::copy(value.begin(), value.end(), out);
    out[value.size()] = 0;
    return needed;
}

// Answers one bare LCTYPE: first the ranges of calendar names, then the three fixed numbers, then
// a scan of the locale's entries. An unlisted type clears known, which is how GetLocaleInfoW tells
// that it must refuse the request.
std::u16string valueOf(const Locale& l, LCTYPE type, bool* known) {
    *known = true;
    // The constants of each name group are consecutive, so the distance from the first is the
    // index: LOCALE_SDAYNAME1 gives days[0], Monday. The same holds for the three ranges below.
    if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7) return l.days[type - LOCALE_SDAYNAME1];
    if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7) return l.shortDays[type - LOCALE_SABBREVDAYNAME1];
    if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12) return l.months[type - LOCALE_SMONTHNAME1];
    if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12) return l.shortMonths[type - LOCALE_SABBREVMONTHNAME1];
    if (type == FIRST_DAY) return u"6";  // Sunday, in both
    if (type == FIRST_WEEK) return u"0";
    if (type == PAPER) return l.id == JAPANESE ? u"9" : u"1";  // A4, letter
    for (const auto& e : l.entries)
        if (e.type == type) return e.value;
    *known = false;
    return {};
}

// Pads with leading zeros up to width and never cuts: 5 at width 2 is "05", 2024 at width 1 stays
// "2024".
std::u16string number(int value, int width) {
    const std::string ascii = std::to_string(value);
    std::u16string digits(ascii.begin(), ascii.end());
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), u'0');
    return digits;
}

// Guards the table lookups by month, here and in GetDateFormatW, so the month is checked before
// DAYS is indexed. The year limits are those of a Windows SYSTEMTIME. wDayOfWeek is not looked at,
// as weekday works the day out from the date.
bool validDate(const SYSTEMTIME& t) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return false;
    bool leap = (t.wYear % 4 == 0 && t.wYear % 100 != 0) || t.wYear % 400 == 0;
    // February gains a day in leap years only: 29 February 2000 passes because 2000 divides by
    // 400, while 1900 divides by 100 but not by 400 and stops at 28.
    return t.wDay <= DAYS[t.wMonth - 1] + (t.wMonth == 2 && leap ? 1 : 0);
}

// Monday 0 .. Sunday 6 of a Gregorian date (Zeller's congruence).
int weekday(const SYSTEMTIME& t) {
    int y = t.wYear, m = t.wMonth;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m < 3) m += 12, --y;
    // For 1 January 2024, m is 13 and y is 2023: 1 + 36 + 2023 + 505 - 20 + 5 = 2550, and 2550 % 7
    // = 2, a Monday.
    int h = (t.wDay + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 Saturday
    // Moves the count from Saturday 0 to Monday 0, the order of the day tables: Monday's 2 becomes
    // 0, Saturday's 0 becomes 5 and Sunday's 1 becomes 6.
    return (h + 5) % 7;
}

// Draws a picture: runs of one picture letter are fields, 'quoted' text is itself ('' a
// quote), anything else is copied. field gives a run's text, or false for a letter that is
// not a field of this picture.
template <class Field>
std::u16string draw(const std::u16string& picture, Field field) {
    std::u16string out;
    for (size_t i = 0; i < picture.size();) {
        char16_t c = picture[i];
        if (c == u'\'') {
            // Quoted text is itself, and two quotes are one, inside or outside it.
            if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            // Starts after the opening quote and ends after the closing one, or at the end of the
            // picture if none closes it. 'o''clock' gives o'clock: the doubled quote adds one
            // quote and the text goes on.
            for (++i; i < picture.size(); ++i) {
                if (picture[i] != u'\'') {
                    out += picture[i];
                } else if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
                    out += u'\'';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            continue;
        }
        // The length of the run selects the form of a field, so equal letters are taken together.
        // With "yyyy/MM/dd", 5 March 2024 gives runs of 4, 2 and 2 and the text 2024/03/05; field
        // refuses the slashes, which are copied.
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        std::u16string text;
        if (field(c, static_cast<int>(run), &text)) out += text;
        else out.append(run, c);
        i += run;
    }
    return out;
}

// A picture without a field's runs: each goes with what separates it from the field before
// it (or, for the first field, from the field after it), as the system leaves out minutes,
// seconds or the marker.
std::u16string prune(const std::u16string& picture, char16_t field) {
    // Any letter of a time field ends the walk over separators, so that removing one field never
    // eats into its neighbour.
    auto isField = [](char16_t c) { return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u't'; };
    std::u16string out = picture;
    // Searches again after each removal until no run is left. Every pass erases at least the run
    // it found, so the loop ends.
    for (size_t at = out.find(field); at != std::u16string::npos; at = out.find(field)) {
        size_t end = at;
        while (end < out.size() && out[end] == field) ++end;
        size_t from = at;
        while (from > 0 && !isField(out[from - 1])) --from;
        // Nothing but separators stood before this field, so the ones after it go as well: "tt
        // h:mm" without its marker becomes "h:mm", with no leading space.
        if (from == 0)
            while (end < out.size() && !isField(out[end])) ++end;
        out.erase(from, end - from);
    }
    return out;
}

// A null time means the device's local time now. The caller gets a copy, so one call checks and
// draws the same moment.
SYSTEMTIME nowOrGiven(const SYSTEMTIME* given) {
    SYSTEMTIME t;
    if (given) return *given;
    GetLocalTime(&t);
    return t;
}

}  // namespace

extern "C" {

// The device has a single locale, so the user, system, thread and interface-language queries all
// answer from it.
LCID WINAPI GetUserDefaultLCID(void) { return deviceLocale(); }
LCID WINAPI GetSystemDefaultLCID(void) { return deviceLocale(); }
LANGID WINAPI GetUserDefaultLangID(void) { return LANGIDFROMLCID(deviceLocale()); }
LANGID WINAPI GetSystemDefaultLangID(void) { return LANGIDFROMLCID(deviceLocale()); }
LANGID WINAPI GetUserDefaultUILanguage(void) { return LANGIDFROMLCID(deviceLocale()); }
LCID WINAPI GetThreadLocale(void) { return deviceLocale(); }

// Returns the number of WCHAR units written, or needed when size is 0, in which case data may be
// null.
int WINAPI GetLocaleInfoW(LCID id, LCTYPE type, LPWSTR data, int size) {
    const Locale* l = find(id);
    if (!l || size < 0 || (size > 0 && !data)) return fail(ERROR_INVALID_PARAMETER);
    bool known;
    std::u16string value = valueOf(*l, type & ~TYPE_FLAGS, &known);
    if (!known) return fail(ERROR_INVALID_FLAGS);
    // Only answers made up of digits can be returned as a number; a grouping such as "3;0" is
    // refused.
    if (type & LOCALE_RETURN_NUMBER) {
        // The number itself, as a DWORD in the buffer (a size of 2 units).
        if (value.empty() || value.find_first_not_of(u"0123456789") != std::u16string::npos) return fail(ERROR_INVALID_FLAGS);
        constexpr int NUMBER_UNITS = sizeof(DWORD) / sizeof(WCHAR);
        if (size == 0) return NUMBER_UNITS;
        if (size < NUMBER_UNITS) return fail(ERROR_INSUFFICIENT_BUFFER);
        DWORD n = 0;
        // Builds the value digit by digit: "1252" goes through 1, 12 and 125 to 1252.
        for (char16_t c : value) n = n * 10 + static_cast<DWORD>(c - u'0');
        // Copied as WCHAR units because the caller's buffer need only be aligned for WCHAR, not
        // for a DWORD. No terminating zero follows.
        std::copy_n(reinterpret_cast<const WCHAR*>(&n), NUMBER_UNITS, data);
        return NUMBER_UNITS;
    }
    return give(value, data, size);
}

int WINAPI GetDateFormatW(LCID id, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int size) {
    const Locale* l = find(id);
    constexpr DWORD KNOWN = DATE_SHORTDATE | DATE_LONGDATE | DATE_USE_ALT_CALENDAR | DATE_YEARMONTH | LOCALE_NOUSEROVERRIDE;
    if (!l || size < 0 || (size > 0 && !out)) return fail(ERROR_INVALID_PARAMETER);
    DWORD picked = flags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
    // At most one style may be chosen, and none beside a caller's own picture. picked & (picked -
    // 1) clears the lowest set bit, so it is nonzero when two are set: short and long together are
    // 3, and 3 & 2 leaves 2.
    if ((flags & ~KNOWN) || (format && picked) || (picked & (picked - 1))) return fail(ERROR_INVALID_FLAGS);
    SYSTEMTIME t = nowOrGiven(date);
    if (!validDate(t)) return fail(ERROR_INVALID_PARAMETER);
    bool known;
    // With neither a format nor a style flag the short date is used. known is not read, since both
    // locales list all three pictures.
    std::u16string picture = format ? std::u16string(format)
                             : valueOf(*l, flags & DATE_LONGDATE ? LOCALE_SLONGDATE : flags & DATE_YEARMONTH ? LOCALE_SYEARMONTH
                                                                                                          : LOCALE_SSHORTDATE,
                                       &known);
    int day = weekday(t);
    std::u16string text = draw(picture, [&](char16_t c, int run, std::u16string* field) {
        switch (c) {
        // One or two letters give the day of the month, three the short weekday name, four or more
        // the full one. Months follow the same pattern.
        case u'd':
            *field = run == 1 ? number(t.wDay, 1) : run == 2 ? number(t.wDay, 2) : run == 3 ? l->shortDays[day] : l->days[day];
            return true;
        case u'M':
            *field = run == 1 ? number(t.wMonth, 1) : run == 2 ? number(t.wMonth, 2)
                     : run == 3 ? l->shortMonths[t.wMonth - 1] : l->months[t.wMonth - 1];
            return true;
        // The year 2005 is "5" for y, "05" for yy and "2005" for three letters or more.
        case u'y':
            *field = run == 1 ? number(t.wYear % 100, 1) : run == 2 ? number(t.wYear % 100, 2) : number(t.wYear, 4);
            return true;
        case u'g':
            *field = l->id == JAPANESE ? u"西暦" : u"A.D.";  // the Gregorian era
            return true;
        default: return false;
        }
    });
    return give(text, out, size);
}

int WINAPI GetTimeFormatW(LCID id, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int size) {
    const Locale* l = find(id);
    constexpr DWORD KNOWN = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT |
                            LOCALE_NOUSEROVERRIDE;
    if (!l || size < 0 || (size > 0 && !out)) return fail(ERROR_INVALID_PARAMETER);
    if (flags & ~KNOWN) return fail(ERROR_INVALID_FLAGS);
    SYSTEMTIME t = nowOrGiven(time);
    if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999) return fail(ERROR_INVALID_PARAMETER);
    bool known;
    std::u16string picture = format ? std::u16string(format) : valueOf(*l, LOCALE_STIMEFORMAT, &known);
    // Leaving out minutes leaves out seconds too, as seconds after a bare hour would mislead.
    bool noMinutes = flags & TIME_NOMINUTESORSECONDS, noSeconds = noMinutes || (flags & TIME_NOSECONDS);
    bool force24 = flags & TIME_FORCE24HOURFORMAT, noMarker = (flags & TIME_NOTIMEMARKER) || force24;
    // Applies to a caller's format as well as the locale's. "h:mm:ss tt" loses its seconds to
    // become "h:mm tt", then its minutes to become "h tt", then its marker to become "h".
    if (noSeconds) picture = prune(picture, u's');
    if (noMinutes) picture = prune(picture, u'm');
    if (noMarker) picture = prune(picture, u't');
    // Hours 0 to 11 take the morning marker and 12 to 23 the afternoon one, so midnight is AM and
    // noon is PM.
    std::u16string marker = valueOf(*l, t.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359, &known);
    std::u16string text = draw(picture, [&](char16_t c, int run, std::u16string* field) {
        switch (c) {
        case u'h':
        case u'H': {
            // On the 12-hour clock 0 and 12 both show as 12, and 13 as 1. The forced 24-hour flag
            // makes h behave like H, so 13:05:09 in "h:mm:ss" is 13:05:09 instead of 1:05:09.
            int hour = c == u'H' || force24 ? t.wHour : (t.wHour % 12 == 0 ? 12 : t.wHour % 12);
            *field = number(hour, std::min(run, 2));
            return true;
        }
        // Runs longer than two letters still pad to two digits, so "mmm" draws minute 5 as "05".
        case u'm': *field = number(t.wMinute, std::min(run, 2)); return true;
        case u's': *field = number(t.wSecond, std::min(run, 2)); return true;
        // A single t takes the marker's first character, "P" of "PM" or "午" of "午後".
        case u't': *field = run == 1 ? marker.substr(0, 1) : marker; return true;
        default: return false;
        }
    });
    return give(text, out, size);
}

}  // extern "C"
