/*
 * Turns the value into digits on the stack, then hands them to formatComposite as its single
 * argument.
 */
#include "toolkit/ui/counter_format.h"

#include <charconv>

#include "toolkit/ui/composite_format.h"

namespace toolkit {

bool formatCounterText(std::string_view format, std::int64_t value, std::string& out) {
    // Room for the longest 64-bit value, 19 digits and a sign, so to_chars cannot fail here.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::string_view text(digits, size_t(end - digits));
    if (format.empty()) {
        out.assign(text);
        return true;
    }
    return formatComposite(format, std::span(&text, 1), out);
}

}  // namespace toolkit
