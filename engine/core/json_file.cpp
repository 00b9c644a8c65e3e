#include "engine/core/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Whatever walks a value recursively (printing, copying, comparing) could exhaust the stack on
// a deep enough value; real files nest a dozen levels.
constexpr int kMaxJsonDepth = 256;

// Where the nesting of lists and objects first goes deeper than kMaxJsonDepth, as "line L,
// column C", or nothing. Strings and comments do not count.
std::optional<std::string> tooDeep(std::string_view text) {
    int depth = 0;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    lineStart = i + 1;
                }
            }
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return "line " + std::to_string(line) + ", column " +
                       std::to_string(i - lineStart + 1);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string& error) {
    if (const auto where = tooDeep(text)) {
        error = "lists and objects nest at most " + std::to_string(kMaxJsonDepth) +
                " levels deep (" + *where + ")";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseJson(text.str(), error);
}

}  // namespace engine
