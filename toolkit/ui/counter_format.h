#pragma once
// The text of a counter: a composite format whose `{0}` stands for the value ("Level {0}",
// "{0} pts"; `{{` and `}}` for literal braces), written into a buffer the caller keeps so that a
// rolling counter allocates nothing once the buffer has grown to its longest text.
#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

// Replaces `out` with the value's decimal digits (a leading minus for negatives, no grouping)
// when `format` is empty, else with `format` filled in. False, with `out` holding `format` as it
// is, when the format is malformed: an unmatched brace or an argument other than a bare 0.
bool formatCounterText(std::string_view format, std::int64_t value, std::string& out);

}  // namespace toolkit
