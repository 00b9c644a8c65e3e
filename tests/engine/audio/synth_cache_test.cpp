// Synthesised samples kept between runs: a hit gives the same samples without synthesising, a
// changed definition misses, and a file that is not exactly what was written is ignored and
// written anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_recipe.h"
#include "engine/audio/synth_cache.h"
#include "tests/support/test_folder.h"

namespace {

// Returns fixed samples and counts its calls, which is how the tests tell a hit from a miss: a hit
// leaves the count alone. The samples include both full-scale ends and a value as small as 3e-7,
// so comparing with == requires the cache to store floats without rounding.
struct CountingSynth {
    std::vector<float> samples{0.25f, -0.5f, 1.0f, -1.0f, 0.125f, 3e-7f};
    int calls = 0;
    std::vector<float> operator()() {
        ++calls;
        return samples;
    }
};

// Each test gets its own fixture and so an empty folder; no cached file can turn another test's
// expected miss into a hit.
struct SynthCache : testing::Test {
    std::filesystem::path folder = testing_support::freshTestFolder("synth-cache-");
    ~SynthCache() override { std::filesystem::remove_all(folder); }
};

std::vector<float> through(const std::filesystem::path& folder, std::string_view definition,
                           CountingSynth& synth) {
    // The lambda captures the synth by reference. Passed by value, it could be copied, and the
    // calls would be counted on the copy.
    return engine::cachedSynthesis(folder, definition, synth.samples.size(),
                                   [&] { return synth(); });
}

TEST_F(SynthCache, HitsGiveTheSameSamplesAndAChangedDefinitionMisses) {
    CountingSynth synth;
    EXPECT_EQ(through(folder, "tone 440", synth), synth.samples);
    EXPECT_EQ(synth.calls, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(engine::synthCacheFile(folder, "tone 440")));
    EXPECT_EQ(through(folder, "tone 440", synth), synth.samples);  // bit for bit, from the file
    EXPECT_EQ(synth.calls, 1);

    EXPECT_EQ(through(folder, "tone 441", synth), synth.samples);
    EXPECT_EQ(synth.calls, 2);
    // The file's name depends on the definition, so two sounds can be cached side by side.
    EXPECT_NE(engine::synthCacheFile(folder, "tone 440"),
              engine::synthCacheFile(folder, "tone 441"));
    // Asking for another length is another sound, too.
    EXPECT_FALSE(engine::readSynthCache(folder, "tone 440", synth.samples.size() + 1));
}

TEST_F(SynthCache, AFileThatIsNotWhatWasWrittenIsIgnoredAndRewritten) {
    const std::string definition = "noise 0.1";
    struct Case {
        const char* what;
        void (*damage)(std::string& bytes);
    };
    // The offsets follow the file's layout: magic at byte 0, version at byte 8, the definition
    // around byte 20, then the samples, with the checksum last. Flipping bits keeps the length the
    // same, so those rows get past a check of size alone. A change to the layout has to move these
    // offsets too.
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
        {"one byte longer", [](std::string& b) { b += '\0'; }},
        {"a sample changed", [](std::string& b) { b[b.size() - 12] ^= 0x40; }},
        {"the checksum changed", [](std::string& b) { b.back() ^= 1; }},
        {"another magic", [](std::string& b) { b[0] = 'X'; }},
        {"another version", [](std::string& b) { b[8] ^= 1; }},
        {"another definition of the same length", [](std::string& b) { b[20] ^= 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous row's file, and the folder with it, so the cache must create the
        // folder again by itself.
        std::filesystem::remove_all(folder);
        CountingSynth synth;
        through(folder, definition, synth);
        const auto file = engine::synthCacheFile(folder, definition);
        std::string bytes = testing_support::fileText(file);
        ASSERT_FALSE(bytes.empty());
        c.damage(bytes);
        testing_support::writeText(file, bytes);

        // Read directly first, because the next call through the cache replaces the damaged file
        // and would hide whether it had been refused.
        EXPECT_FALSE(engine::readSynthCache(folder, definition, synth.samples.size()));
        EXPECT_EQ(through(folder, definition, synth), synth.samples);
        // One call made the original file and one replaced the damaged one.
        EXPECT_EQ(synth.calls, 2);
        EXPECT_EQ(engine::readSynthCache(folder, definition, synth.samples.size()),
                  synth.samples);  // written anew
    }
}

TEST_F(SynthCache, AFolderThatCannotBeWrittenStillGivesTheSamples) {
    // A regular file stands where the folder should be, so nothing can be created beneath it,
    // whatever permissions the test runs with. Both calls below must therefore synthesise.
    testing_support::writeText(folder / "file", "x");
    CountingSynth synth;
    EXPECT_EQ(through(folder / "file", "tone", synth), synth.samples);
    EXPECT_EQ(through(folder / "file", "tone", synth), synth.samples);
    EXPECT_EQ(synth.calls, 2);
}

// A recipe's clip made through the cache sounds exactly as one synthesised directly, and a
// second run reads it back.
TEST_F(SynthCache, ARecipeMadeThroughTheCacheIsTheSynthesisedOne) {
    engine::SoundRecipe recipe;
    recipe.combine = engine::SoundCombine::Chain;
    recipe.parts.resize(2);
    recipe.parts[0].kind = engine::SoundPartKind::Noise;
    recipe.parts[1].kind = engine::SoundPartKind::Sweep;
    const std::vector<float> expected = engine::synthRecipe("r", recipe)->samples();
    for (int run = 0; run < 2; ++run) {
        // A new clip for each run, so the second cannot reuse samples held by the first. Run 0
        // starts with an empty folder and has to synthesise; run 1 finds the file.
        auto clip = engine::deferRecipe("r", recipe);
        clip->make(folder);
        EXPECT_EQ(clip->samples(), expected) << "run " << run;
    }
    // Both runs share one file: the same recipe leads to the same definition each time.
    EXPECT_EQ(testing_support::fileNames(folder).size(), 1u);
    recipe.parts[1].endFrequency += 1;  // another sound, another file
    engine::deferRecipe("r", recipe)->make(folder);
    EXPECT_EQ(testing_support::fileNames(folder).size(), 2u);
}

}  // namespace
