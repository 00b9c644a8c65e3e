#include "toolkit/ui/counter_format.h"

#include <charconv>

namespace toolkit {

namespace {

void appendDigits(std::int64_t value, std::string& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

bool formatCounterText(std::string_view format, std::int64_t value, std::string& out) {
    out.clear();
    if (format.empty()) {
        appendDigits(value, out);
        return true;
    }
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '{' && doubled) {
            out += '{';
            ++i;
        } else if (c == '}' && doubled) {
            out += '}';
            ++i;
        } else if (c == '{' && format.substr(i, 3) == "{0}") {
            appendDigits(value, out);
            i += 2;
        } else if (c == '{' || c == '}') {
            out.assign(format);
            return false;
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace toolkit
