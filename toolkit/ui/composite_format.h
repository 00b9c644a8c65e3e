#pragma once
// Composite formats: "{0} of {1}" with its arguments, `{{` and `}}` for literal braces. Written
// into a buffer the caller keeps, so that a text shown every frame allocates nothing once the
// buffer has grown to its longest text.
#include <span>
#include <string>
#include <string_view>

namespace toolkit {

// Replaces `out` with `format` filled in. False, with `out` holding `format` as it is, when the
// format is malformed: an unmatched brace, a placeholder that is not a bare index, or an index
// beyond the arguments.
bool formatComposite(std::string_view format, std::span<const std::string_view> args,
                     std::string& out);

}  // namespace toolkit
