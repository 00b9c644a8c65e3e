/*
 * Writes and reads one event as one line of JSON. formatAnalyticsLine puts the fields straight
 * into the caller's buffer through LineWriter, which does the escaping and watches the space;
 * parseAnalyticsLine lets the JSON library do the syntax and then checks the fields one by one.
 * The two share the key names, the kinds and the time format, so a change to one needs the same
 * change in the other. Failure is a length of 0 when writing, and no record plus a reason when
 * reading.
 */
#include "engine/platform/analytics_line.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr std::string_view kLevelPrefix = "level_";
constexpr size_t kTimeLength = 24;  // 2026-12-26T07:02:33.123Z

// The length of the UTF-8 sequence at `at`, 0 when it is not a well-formed one.
size_t utf8Length(std::string_view text, size_t at) {
    // Past the end it reads 0, which lies below every range tested here, so a sequence cut off by
    // the end of the text is refused without a separate check.
    const auto byte = [&](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        // Stray continuation bytes, 0xC0 and 0xC1, which could only begin overlong forms, and
        // leads above 0xF4.
        return 0;
    }
    // Only the second byte has a narrowed range. ED A0 80, the surrogate U+D800, fails here
    // because A0 is above 9F.
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// Appends to a fixed buffer; once something does not fit, nothing more goes in.
class LineWriter {
public:
    explicit LineWriter(std::span<char> out) : out_(out) {}

    // A piece goes in whole or not at all. The overflow flag stays set, so a shorter piece cannot
    // slip in after a gap.
    void raw(std::string_view bytes) {
        if (!fits(bytes.size())) return;
        bytes.copy(out_.data() + used_, bytes.size());
        used_ += bytes.size();
    }
    void text(std::string_view value) {
        raw("\"");
        for (size_t i = 0; i < value.size();) {
            const unsigned char c = value[i];
            if (c >= 0x80) {
                const size_t length = utf8Length(value, i);
                // A bad byte becomes one "?" and only that byte is skipped, so reading picks up at
                // the next one: C3 28 comes out as "?(".
                raw(length ? value.substr(i, length) : "?");
                i += length ? length : 1;
                continue;
            }
            if (c == '"' || c == '\\') {
                const char escaped[2] = {'\\', char(c)};
                raw({escaped, 2});
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                raw(escaped);
            } else {
                raw({value.data() + i, 1});
            }
            ++i;
        }
        raw("\"");
    }
    void field(std::string_view key, std::string_view value) {
        // A length of 1 means that only the opening brace is written, so the first field gets no
        // comma. Keys are not escaped and must be plain text.
        raw(used_ == 1 ? "\"" : ",\"");
        raw(key);
        raw("\":");
        text(value);
    }
    // Starts with a comma in every case, so it cannot be an object's first field.
    void number(std::string_view key, std::int64_t value) {
        raw(",\"");
        raw(key);
        raw("\":");
        // The longest 64-bit value takes 20 characters with its sign, so to_chars has room.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        raw({digits, size_t(end - digits)});
    }
    // After an overflow the buffer still holds the beginning of a line; a caller that gets 0 must
    // not use it.
    size_t finish() { return overflowed_ ? 0 : used_; }

private:
    bool fits(size_t size) {
        overflowed_ = overflowed_ || used_ + size > out_.size();
        return !overflowed_;
    }

    std::span<char> out_;
    size_t used_ = 0;
    bool overflowed_ = false;
};

// Years beyond 9999 take more than their four digits.
std::string_view formatTime(std::int64_t timeMs, char (&out)[48]) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(timeMs)};
    // floor rounds down even before 1970, so the time of day is not negative: -1 ms gives
    // 1969-12-31T23:59:59.999Z.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    const int length = std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                                     int(date.year()), unsigned(date.month()), unsigned(date.day()),
                                     int(clock.hours().count()), int(clock.minutes().count()),
                                     int(clock.seconds().count()), int(clock.subseconds().count()));
    // snprintf returns a negative number on an error and the full length when it had to cut; the
    // clamp keeps the view inside `out`, which must outlive it.
    return {out, size_t(std::clamp(length, 0, int(sizeof out) - 1))};
}

// The digits at [at, at + count) of `text` as a number, or -1.
int digitsAt(std::string_view text, size_t at, size_t count) {
    int value = 0;
    const char* begin = text.data() + at;
    const auto [end, ec] = std::from_chars(begin, begin + count, value);
    // from_chars accepts a minus sign, so "-0" would pass as 0 without the last test. The range
    // must lie inside the text, which parseTime ensures by checking the size first.
    return ec == std::errc() && end == begin + count && *begin != '-' ? value : -1;
}

std::optional<std::int64_t> parseTime(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != kTimeLength) return std::nullopt;
    constexpr std::string_view kMarks = "####-##-##T##:##:##.###Z";  // '#': a digit
    for (size_t i = 0; i < kTimeLength; ++i)
        if (kMarks[i] != '#' && text[i] != kMarks[i]) return std::nullopt;
    const int fields[] = {digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2),
                          digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2),
                          digitsAt(text, 20, 3)};
    for (const int f : fields)
        if (f < 0) return std::nullopt;
    const year_month_day date{year(fields[0]), month(unsigned(fields[1])),
                              day(unsigned(fields[2]))};
    // ok() refuses days that do not exist, such as 2026-02-30. A second of 60 is refused too.
    if (!date.ok() || fields[3] > 23 || fields[4] > 59 || fields[5] > 59) return std::nullopt;
    // 07:02:33.123 adds 25353123 ms to the start of the day.
    const auto time = sys_days(date) + hours(fields[3]) + minutes(fields[4]) + seconds(fields[5]) +
                      milliseconds(fields[6]);
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

// The string under `key`, when there is one.
const std::string* textAt(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

bool isStatus(std::string_view status) {
    return status == "start" || status == "complete" || status == "fail";
}

}  // namespace

// Strips every leading "level_" and gives back the digits with just one of them: for
// "level_level_3" the rest is "3", the view starts at 13 - 1 - 6 = 6, and the label is "level_3".
// "level_", "level_3b" and names without the prefix give an empty label. The result is a view into
// `name`.
std::string_view analyticsLevelLabel(std::string_view name) {
    std::string_view rest = name;
    while (rest.starts_with(kLevelPrefix)) rest.remove_prefix(kLevelPrefix.size());
    if (rest.size() == name.size() || rest.empty() ||
        rest.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    return name.substr(name.size() - rest.size() - kLevelPrefix.size());
}

size_t formatAnalyticsLine(const AnalyticsLine& line, std::span<char> out) {
    char time[48];
    LineWriter w(out);
    w.raw("{");
    w.field("time", formatTime(line.timeMs, time));
    w.field("session", line.session);
    w.field("kind", line.kind);
    w.field("name", line.name);
    if (line.kind == kAnalyticsProgression) {
        w.field("status", line.status);
        // Left out when empty, which the reader accepts; it then leaves the record's level empty.
        if (!line.level.empty()) w.field("level", line.level);
        if (line.score) w.number("score", *line.score);
    } else {
        w.field("result", line.result);
    }
    w.field("build", line.build);
    w.field("cohort", line.cohort);
    w.raw("}\n");
    return w.finish();
}

std::optional<AnalyticsRecord> parseAnalyticsLine(std::string_view text, std::string& why) {
    const auto fail = [&](const char* reason) {
        why = reason;
        return std::nullopt;
    };
    // The false makes bad syntax come back as a discarded value instead of an exception, and
    // is_object refuses that along with arrays and bare numbers.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return fail("not a JSON object");
    AnalyticsRecord record;
    const std::string* time = textAt(object, "time");
    const auto timeMs = time ? parseTime(*time) : std::nullopt;
    if (!timeMs) return fail("no time");
    record.timeMs = *timeMs;
    const std::string* session = textAt(object, "session");
    if (!session || session->empty()) return fail("no session");
    record.session = *session;
    const std::string* kind = textAt(object, "kind");
    const std::string* name = textAt(object, "name");
    if (!kind || (*kind != kAnalyticsProgression && *kind != kAnalyticsAd))
        return fail("no kind of event");
    if (!name || name->empty()) return fail("no name");
    record.kind = *kind;
    record.name = *name;
    if (*kind == kAnalyticsProgression) {
        const std::string* status = textAt(object, "status");
        if (!status || !isStatus(*status)) return fail("no status");
        record.status = *status;
        if (const std::string* level = textAt(object, "level")) record.level = *level;
        if (const auto score = object.find("score"); score != object.end()) {
            // A score may be missing, but one that is there must be an integer, so 7.0 and null
            // are refused. The library keeps large positive numbers as unsigned; one above
            // INT64_MAX would turn negative in the conversion below.
            if (!score->is_number_integer() ||
                (score->is_number_unsigned() && score->get<std::uint64_t>() > INT64_MAX))
                return fail("a score that is not a whole number");
            record.score = score->get<std::int64_t>();
        }
    } else {
        const std::string* result = textAt(object, "result");
        if (!result || result->empty()) return fail("no result");
        record.result = *result;
    }
    // Build and cohort are optional: without a string there, the record keeps its default.
    if (const std::string* build = textAt(object, "build")) record.build = *build;
    if (const std::string* cohort = textAt(object, "cohort")) record.cohort = *cohort;
    return record;
}

}  // namespace engine
