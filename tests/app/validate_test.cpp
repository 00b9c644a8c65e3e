// deflect --validate: the content folder's problems on stdout and exit 1, or a one-line
// summary and exit 0; no display and nothing written to the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_folder.h"
#include "run_app.h"
#include "tests/support/test_folder.h"

namespace {

using Output = testing_app::AppOutput;
using Validate = testing_app::AppFolderTest;

Output validate(std::vector<std::string> args) {
    args.insert(args.begin(), "--validate");
    return testing_app::runAppCaptured(std::move(args));
}

TEST_F(Validate, TheShippedContentIsValidAndNothingIsWritten) {
    const Output run = validate({"--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("deflect: the content in " + gameContent + " is valid: ", 0), 0u)
        << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

// --content-dir names the folder checked: a copy of the game's content with one fault.
TEST_F(Validate, EachProblemOfTheContentDirIsALineAndTheExitIsOne) {
    const std::filesystem::path copy = dir / "content";
    std::filesystem::copy(gameContent, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "materials/ground.json") << R"({"name": "Ground", "shadr": "Lit"})";
    const Output run = validate({"--content-dir", copy.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "materials/ground.json: shadr: unknown field\n");
    EXPECT_EQ(programLines(run.err).size(), 1u) << run.err;
}

TEST_F(Validate, AMissingContentFolderIsSaid) {
    const Output run = validate({"--content-dir", (dir / "nowhere").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(programLines(run.err).size(), 1u) << run.err;
}

}  // namespace
