// Untrusted JSON: whatever the parser raises becomes an error text, never an exception, and the
// text it quotes stays short.
#include "engine/core/json_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/test_folder.h"

namespace engine {
namespace {

TEST(JsonFileTest, EveryParserErrorIsAnErrorText) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"x":1e999})",
         "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        {R"({"x":-1e999})",
         "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '-1e999'"},
        {R"([1, 2e400, 3])",
         "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '2e400'"},
        {R"({"x")",
         "malformed JSON: [json.exception.parse_error.101] parse error at line 1, column 5: "
         "syntax error while parsing object separator - unexpected end of input; expected ':'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseJson(c.text, error)) << c.text;
        // Compares the whole text, including the parser's own wording and exception number, so a
        // change of either in the JSON library shows up here.
        EXPECT_EQ(error, c.expected);
    }
}

TEST(JsonFileTest, TheQuotedTextIsCutToItsLast120Characters) {
    // An unterminated string: the parser's "last read" is the whole rest of the file.
    std::string unterminated(1000, ' ');
    unterminated.append("\"").append(5'000'000, 'a');
    std::string longNumber("[1");
    // A 1 with 100000 zeros and then e999 is a valid number in form but far too large for a
    // double, so the overflow error quotes a very long token.
    longNumber.append(100'000, '0').append("e999]");
    const struct {
        std::string text;
        std::string quoteStart;
    } cases[] = {
        {unterminated, "last read: '..."},
        {longNumber, "parsing '..."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseJson(c.text, error));
        const size_t start = error.find(c.quoteStart);
        // Stops here if the quote is missing, since the arithmetic below would be meaningless with
        // npos. The message prints at most 300 characters, in case the text was not cut at all.
        ASSERT_NE(start, std::string::npos) << error.substr(0, 300);
        // Counts from just after the dots to the closing quote, then adds the three dots back: 117
        // kept characters + 3 = 120.
        const size_t quoted = error.find('\'', start + c.quoteStart.size()) - start -
                              c.quoteStart.size() + 3;  // with the "..."
        EXPECT_EQ(quoted, 120u) << error;
        EXPECT_LT(error.size(), 300u);
    }
}

TEST(JsonFileTest, OnlyRegularFilesAreRead) {
    const auto dir = testing_support::freshTestFolder("deflect-json-");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder.json");
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"fifo.json", "cannot read the file: not a regular file"},
        {"folder.json", "cannot read the file: Is a directory"},
        {"missing.json", "cannot open the file"},
        {"/dev/zero", "cannot read the file: not a regular file"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Joining an absolute name to a path replaces the folder, so the last case reads the real
        // /dev/zero, a device that never reaches an end.
        EXPECT_FALSE(readJsonFile(dir / c.name, error));
        EXPECT_EQ(error, c.expected) << c.name;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
