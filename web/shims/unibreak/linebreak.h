#pragma once
// The browser build's line breaking, in place of libunibreak (whose Debian source is not to be
// had): the same interface and values, with the opportunities a UI string needs most. A break
// is allowed after a space or a hyphen and around CJK ideographs, kana and hangul syllables,
// and a line feed must break. The desktop build links libunibreak.
#include <cstddef>
#include <cstdint>

typedef std::uint32_t utf32_t;

enum {
    LINEBREAK_MUSTBREAK = 0,
    LINEBREAK_ALLOWBREAK = 1,
    LINEBREAK_NOBREAK = 2,
    LINEBREAK_INSIDEACHAR = 3,
};

inline void init_linebreak() {}

namespace web_linebreak {

inline bool isSpace(utf32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters that stand alone: a line may break before or after each.
inline bool isIdeographic(utf32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation that must stay on the line of what it closes.
inline bool closes(utf32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case '!':
        case '?':
        case '.':
        case ',':
        case ')':
        case ':':
        case ';':
            return true;
        default:
            return false;
    }
}

}  // namespace web_linebreak

// `breaks[i]` says whether a line may end after s[i]; the last character always ends one.
inline void set_linebreaks_utf32(const utf32_t* s, std::size_t length, const char*, char* breaks) {
    for (std::size_t i = 0; i < length; ++i) {
        const utf32_t c = s[i];
        if (i + 1 == length || c == '\n') {
            breaks[i] = LINEBREAK_MUSTBREAK;
            continue;
        }
        const utf32_t next = s[i + 1];
        namespace lb = web_linebreak;
        const bool keepsNext = lb::isSpace(next) || lb::closes(next);
        const bool allowed = !keepsNext && (lb::isSpace(c) || c == '-' || lb::isIdeographic(c) ||
                                            lb::isIdeographic(next));
        breaks[i] = allowed ? LINEBREAK_ALLOWBREAK : LINEBREAK_NOBREAK;
    }
}
