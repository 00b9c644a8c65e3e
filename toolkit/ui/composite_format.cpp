/*
 * Builds the output in one pass from left to right: doubled braces, then placeholders, then plain
 * characters. The first malformed brace ends the pass and puts the raw format in place of the
 * partial result.
 */
#include "toolkit/ui/composite_format.h"

#include <charconv>

namespace toolkit {
namespace {

// The argument index of the placeholder "{...}" starting at `open`, and where it closes; false
// for anything but a bare index of an argument.
bool readPlaceholder(std::string_view format, size_t open, size_t argCount, size_t& index,
                     size_t& close) {
    close = format.find('}', open);
    if (close == std::string_view::npos) return false;
    const std::string_view digits = format.substr(open + 1, close - open - 1);
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, index);
    // from_chars stops at the first character that is no digit, so `end == last` is what refuses
    // "{0:N2}"; an index too large for size_t comes back as an error.
    return !digits.empty() && error == std::errc() && end == last && index < argCount;
}

}  // namespace

bool formatComposite(std::string_view format, std::span<const std::string_view> args,
                     std::string& out) {
    // Cleared before anything is read, so neither `format` nor `args` may view the buffer of
    // `out`.
    out.clear();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" gives the literal "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '}') {
            out.assign(format);
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t index = 0, close = 0;
        if (!readPlaceholder(format, i, args.size(), index, close)) {
            out.assign(format);
            return false;
        }
        out += args[index];
        i = close;
    }
    return true;
}

}  // namespace toolkit
