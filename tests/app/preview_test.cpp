// Section previews through the command line, on the game's own content.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <set>
#include <utility>

#include "app_folder.h"
#include "engine/render/display.h"
#include "run_app.h"

namespace {

using testing_app::runApp;

// Shared ground for the preview tests: every picture goes below dir, and the expected names are
// read from the content folder, so adding a section needs no change here.
class Previews : public testing_app::AppFolderTest {
protected:
    void SetUp() override {
        // The base is set up first because data is built from its dir.
        AppFolderTest::SetUp();
        data = (dir / "data").string();
    }
    // Skips the test without offscreen rendering.
    void needGpu() {
        std::string why;
        if (!engine::openDisplay({engine::VideoMode::Offscreen, 16, 16}, why)) GTEST_SKIP() << why;
    }
    // The names of the content's sections (its sections folder's files).
    std::set<std::string> shippedSections() const {
        // The set keeps the names sorted, and the test of an unknown section relies on that when
        // it rebuilds the list in the program's message.
        std::set<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(gameContent) / "sections"))
            if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
        return names;
    }
    // Width and height of a PNG; 0 x 0 when it cannot be read.
    static std::pair<int, int> pictureSize(const std::filesystem::path& file) {
        int w = 0, h = 0, channels = 0;
        // The final 4 asks for four channels whatever the file holds; only the size is used here,
        // so the pixels are freed at once.
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) return {0, 0};
        stbi_image_free(pixels);
        return {w, h};
    }
    std::string data;
};

// The pockets layout is 7 by 16 tiles, so with the border the picture must be 9 x 24 = 216 pixels
// wide and 18 x 24 = 432 high.
TEST_F(Previews, OneSectionIsOnePictureOfItsLayout) {
    needGpu();
    const auto file = dir / "out" / "pockets.png";
    testing::internal::CaptureStdout();
    EXPECT_EQ(
        runApp({"--preview-section", "pockets", "--screenshot", file.string(), "--data-dir", data}),
        0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "deflect: preview of pockets written to " + file.string() + "\n");
    // 7 x 16 tiles of 24 pixels, with a tile of water on every side.
    EXPECT_EQ(pictureSize(file), (std::pair{9 * 24, 18 * 24}));
}

// Without --size the gallery is 1080 x 1920, not the 540 x 960 that the parser gives as its
// default size.
TEST_F(Previews, TheUiGalleryIsAReferenceSizedPicture) {
    needGpu();
    const auto file = dir / "gallery.png";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runApp({"--preview-ui", file.string(), "--data-dir", data}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "deflect: UI gallery written to " + file.string() + "\n");
    EXPECT_EQ(pictureSize(file), (std::pair{1080, 1920}));
    // Writes over the first picture, so the new size also proves that an existing file is
    // replaced.
    EXPECT_EQ(runApp({"--preview-ui", file.string(), "--size", "1536x2048"}), 0);
    EXPECT_EQ(pictureSize(file), (std::pair{1536, 2048}));
    // A place that cannot hold a file is an error, not a picture said to be written.
    testing::internal::CaptureStderr();
    // Uses the picture just written as if it were a folder, a path under which no file can be
    // created.
    EXPECT_EQ(runApp({"--preview-ui", (file / "g.png").string()}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("deflect: no UI gallery: "),
              std::string::npos);
}

TEST_F(Previews, AnUnknownSectionIsOneLineListingTheKnownOnes) {
    const auto file = dir / "nope.png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        runApp({"--preview-section", "nope", "--screenshot", file.string(), "--data-dir", data}),
        1);
    const auto lines = programLines(testing::internal::GetCapturedStderr());
    std::string known;
    // The separator goes before every name but the first, so names a and b give "a, b" with
    // nothing trailing.
    for (const std::string& name : shippedSections()) known += (known.empty() ? "" : ", ") + name;
    EXPECT_EQ(lines, std::vector<std::string>{
                         "deflect: unknown section 'nope'; the sections are: " + known});
    // A refused name must not leave a picture behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Previews, AllSectionsAreAPictureEachAndAContactSheet) {
    needGpu();
    const auto folder = dir / "sections";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runApp({"--preview-all", folder.string(), "--data-dir", data}), 0);
    // The text is not checked, but the capture has to be ended before another can begin.
    testing::internal::GetCapturedStdout();
    // The whole set is compared, so a stray extra file fails the test just as a missing picture
    // does.
    std::set<std::string> expected;
    for (const std::string& name : shippedSections()) expected.insert(name + ".png");
    expected.insert("contact-sheet.png");
    EXPECT_EQ(testing_support::fileNames(folder), expected);
}

// A section that cannot be previewed is one line and exit 1; the others are still drawn.
TEST_F(Previews, ABrokenSectionIsReportedAndTheOthersStillDrawn) {
    needGpu();
    const auto content = dir / "content";
    // The broken section is added to a copy, which leaves the shipped content as it is for the
    // other tests.
    std::filesystem::copy(gameContent, content, std::filesystem::copy_options::recursive);
    // This is well-formed JSON with a name, so it gets past parsing and fails for lack of a
    // Section component, as the expected line says.
    testing_support::writeText(content / "sections" / "broken.json", R"({"name": "Broken"})");
    const auto folder = dir / "sections";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runApp(
        {"--preview-all", folder.string(), "--content-dir", content.string(), "--data-dir", data});
    testing::internal::GetCapturedStdout();
    const auto lines = programLines(testing::internal::GetCapturedStderr());
    // One failure decides the exit code even though the rest of the work succeeds.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(lines,
              std::vector<std::string>{"deflect: no preview of broken: sections/broken.json: "
                                       "the section Broken has no Section component"});
    const auto written = testing_support::fileNames(folder);
    EXPECT_EQ(written.count("broken.png"), 0u);
    EXPECT_EQ(written.count("pockets.png"), 1u);
    EXPECT_EQ(written.count("contact-sheet.png"), 1u);
}

}  // namespace

namespace {

// The colour at the middle of a picture: the knight's ground.
std::vector<unsigned char> groundPixel(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) return {};
    // Finds the pixel half way across and three quarters down, at four bytes a pixel. In a picture
    // of 100 x 200 that is row 150, column 50: pixel 150 * 100 + 50 = 15050, byte 60200.
    const unsigned char* at = pixels + 4 * (size_t(h) * 3 / 4 * size_t(w) + size_t(w) / 2);
    // Copies red, green and blue and leaves alpha out; the copy must be made before the pixels are
    // freed.
    std::vector<unsigned char> rgb(at, at + 3);
    stbi_image_free(pixels);
    return rgb;
}

TEST_F(Previews, EveryThemeIsAPictureOfTheSameLevelAndTheSheetHoldsThemAll) {
    needGpu();
    const auto out = dir / "themes";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runApp({"--preview-ambiance", out.string(), "--frames", "12", "--data-dir", data}),
              0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find((out / "contact-sheet.png").string() + " written"), std::string::npos);
    // Equal colours collapse into one entry, so nine entries mean nine different grounds; two
    // themes sharing a colour would give eight.
    std::set<std::vector<unsigned char>> grounds;
    // A new theme needs its name in this list and the count below raised with it.
    for (const char* theme :
         {"noon", "dusk", "night", "desert", "snow", "lava", "lava_fire", "toxic", "dawn"}) {
        const auto file = out / (std::string(theme) + ".png");
        EXPECT_NE(said.find(file.string() + " written"), std::string::npos) << theme;
        grounds.insert(groundPixel(file));
    }
    EXPECT_EQ(grounds.size(), 9u) << "each theme has a ground of its own";
}

}  // namespace
