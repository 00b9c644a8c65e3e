#include "engine/core/json_file.h"

#include "engine/core/regular_file.h"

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

// The parser quotes the text it choked on ("last read: '...'", "number overflow parsing
// '...'"), which can be a whole file: the quote keeps its last kMaxQuoted characters.
constexpr size_t kMaxQuoted = 120;

std::string shortenQuote(std::string message) {
    for (const std::string_view opening : {"last read: '", "parsing '"}) {
        const size_t start = message.find(opening);
        if (start == std::string::npos) continue;
        const size_t first = start + opening.size();
        size_t end = message.rfind("'; expected ");
        if (end == std::string::npos || end < first) end = message.rfind('\'');
        if (end == std::string::npos || end < first || end - first <= kMaxQuoted) return message;
        size_t cut = end - (kMaxQuoted - 3);
        while (cut < end && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) ++cut;
        return message.substr(0, first) + "..." + message.substr(cut);
    }
    return message;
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
    } catch (const Json::exception& e) {
        // Not only parse errors: a number too large for a double is out_of_range.
        error = "malformed JSON: " + shortenQuote(e.what());
        return std::nullopt;
    } catch (const std::exception& e) {
        error = std::string("cannot parse: ") + e.what();
        return std::nullopt;
    }
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const std::optional<std::string> text = readRegularFile(file, why);
    if (!text) {
        std::error_code ec;
        const bool there = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
        error = there ? "cannot read the file: " + why : "cannot open the file";
        return std::nullopt;
    }
    return parseJson(*text, error);
}

}  // namespace engine
