/*
 * Turns an HTTP date string into seconds since 1970 UTC. ParseHttpDate trims blanks and tabs from
 * both ends, then tries the three forms in turn: FixDate, Rfc850Date and AsctimeDate. Each form
 * builds its own Reader over the whole text, so a form that fails consumes nothing for the next
 * one. Every Reader step reports failure instead of throwing. The fields of the first form that
 * matches are range-checked by Valid and converted through DaysFromCivil.
 */
#include "net/HttpDate.h"

#include <array>
#include <cctype>

namespace kestrova {
namespace {

// Matched case-sensitively and in this order; a month's position plus one is its number, so "Nov"
// gives 11.
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads the text from its start, one part after another; any mismatch fails the whole.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Consumes expected only when the text begins with it; on a mismatch the text stays untouched,
    // which lets Month try each name in turn.
    bool Literal(std::string_view expected) {
        if (!text_.starts_with(expected)) {
            return false;
        }
        text_.remove_prefix(expected.size());
        return true;
    }
    // Exactly `digits` decimal digits; with leadingBlank, the first may be a blank instead.
    std::optional<int> Number(std::size_t digits, bool leadingBlank = false) {
        // A remainder that is too short fails before any digit is read; nothing is consumed on
        // failure, because the prefix is removed only after every digit has passed.
        if (text_.size() < digits) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const char c = text_[i];
            // A leading blank adds nothing to the value, so " 6" reads as 6, as in the asctime
            // form's padded day.
            if (i == 0 && leadingBlank && c == ' ') {
                continue;
            }
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        text_.remove_prefix(digits);
        return value;
    }
    std::optional<int> Month() {
        for (std::size_t i = 0; i < kMonths.size(); ++i) {
            if (Literal(kMonths[i])) {
                return static_cast<int>(i) + 1;
            }
        }
        return std::nullopt;
    }
    // A day name: letters up to the given separator.
    bool DayName(char separator) {
        // Counts the leading letters: at least three are needed, and the character after them must
        // be the separator, which is consumed with them. "Sun," and "Sunday," both pass; "Su,"
        // fails, and so does a name that runs to the end of the text.
        std::size_t n = 0;
        while (n < text_.size() && std::isalpha(static_cast<unsigned char>(text_[n]))) {
            ++n;
        }
        if (n < 3 || n >= text_.size() || text_[n] != separator) {
            return false;
        }
        text_.remove_prefix(n + 1);
        return true;
    }
    bool AtEnd() const { return text_.empty(); }

  private:
    std::string_view text_;
};

struct Fields {
    int year, month, day, hour, minute, second;
};

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Counts the year from March, so that February, with any leap day, falls at its end: January
    // 1995 is handled as month ten of 1994.
    year -= month <= 2;
    // Subtracting 399 first makes the division round down for negative years, so era is the floor
    // of year / 400.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Days since 1 March of the shifted year: for 6 Nov this is (153 * 8 + 2) / 5 + 5 = 250.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the day count of one 400-year cycle, and 719468 is the number of days from 1 March
    // of year 0 to 1970-01-01. For 1994-11-06: era 4, yearOfEra 394, dayOfEra 144155, so 584388 +
    // 144155 - 719468 = 9075.
    return era * 146097 + dayOfEra - 719468;
}

// Reads "hh:mm:ss" from where in stands and returns date with the three time fields filled in; the
// date fields pass through unchanged.
std::optional<Fields> Time(Reader& in, Fields date) {
    const auto hour = in.Number(2);
    if (!hour || !in.Literal(":")) {
        return std::nullopt;
    }
    const auto minute = in.Number(2);
    if (!minute || !in.Literal(":")) {
        return std::nullopt;
    }
    const auto second = in.Number(2);
    if (!second) {
        return std::nullopt;
    }
    date.hour = *hour;
    date.minute = *minute;
    date.second = *second;
    return date;
}

std::optional<Fields> FixDate(std::string_view text) {
    Reader in(text);
    std::optional<int> day, month, year;
    // The || chain stops at the first failing step; each optional is assigned inside the
    // condition, so all of them are set when the chain succeeds.
    if (!in.DayName(',') || !in.Literal(" ") || !(day = in.Number(2)) || !in.Literal(" ") ||
        !(month = in.Month()) || !in.Literal(" ") || !(year = in.Number(4)) || !in.Literal(" ")) {
        return std::nullopt;
    }
    const auto fields = Time(in, {*year, *month, *day, 0, 0, 0});
    // The zone must be exactly " GMT", and nothing may follow it.
    return fields && in.Literal(" GMT") && in.AtEnd() ? fields : std::nullopt;
}

std::optional<Fields> Rfc850Date(std::string_view text) {
    Reader in(text);
    std::optional<int> day, month, year;
    if (!in.DayName(',') || !in.Literal(" ") || !(day = in.Number(2)) || !in.Literal("-") ||
        !(month = in.Month()) || !in.Literal("-") || !(year = in.Number(2)) || !in.Literal(" ")) {
        return std::nullopt;
    }
    // A two-digit year: 70 to 99 are of the 1900s, the others of the 2000s.
    const int fullYear = *year < 70 ? 2000 + *year : 1900 + *year;
    const auto fields = Time(in, {fullYear, *month, *day, 0, 0, 0});
    return fields && in.Literal(" GMT") && in.AtEnd() ? fields : std::nullopt;
}

std::optional<Fields> AsctimeDate(std::string_view text) {
    Reader in(text);
    std::optional<int> day, month, year;
    // The asctime form has no comma after the day name and pads the day with a blank instead of a
    // zero. Its year comes after the time, so the year is read only once the time has been.
    if (!in.DayName(' ') || !(month = in.Month()) || !in.Literal(" ") ||
        !(day = in.Number(2, true)) || !in.Literal(" ")) {
        return std::nullopt;
    }
    auto fields = Time(in, {0, *month, *day, 0, 0, 0});
    if (!fields || !in.Literal(" ") || !(year = in.Number(4)) || !in.AtEnd()) {
        return std::nullopt;
    }
    fields->year = *year;
    return fields;
}

// Only ranges are checked here; hour, minute and second can never be negative, because Number
// reads digits only.
bool Valid(const Fields& f) {
    return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31 && f.hour <= 23 &&
           f.minute <= 59 && f.second <= 60;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
    // Only blanks and tabs are dropped, and only at the ends; blanks inside the date must match
    // each form exactly.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // The first form that matches wins; an impossible value such as hour 25 is rejected by Valid
    // only after a form has matched.
    std::optional<Fields> fields = FixDate(text);
    if (!fields) {
        fields = Rfc850Date(text);
    }
    if (!fields) {
        fields = AsctimeDate(text);
    }
    if (!fields || !Valid(*fields)) {
        return std::nullopt;
    }
    // "Sun, 06 Nov 1994 08:49:37 GMT" gives 9075 * 86400 + 8 * 3600 + 49 * 60 + 37 = 784111777.
    return DaysFromCivil(fields->year, fields->month, fields->day) * 86400 +
           std::int64_t{fields->hour} * 3600 + std::int64_t{fields->minute} * 60 + fields->second;
}

}  // namespace kestrova
