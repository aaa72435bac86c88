// Sounds of a pack: tunes are checked at load and synthesised in the background at the
// mixer's rate, compactly; a bad tune is still reported with its place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/ContentPack.h"
#include "engine/AudioClip.h"
#include "engine/Scene.h"
#include "engine/Synth.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Loads packs and checks their sounds: a fixture tune against the same notes rendered directly,
// faulty tunes against the problem each must raise, and the game's own clips against a memory
// budget. A successful load can return before a tune is rendered, so WaitReady has to come before
// its samples are read. Faulty packs come from PackWithSounds, which overwrites the sounds list in
// a temporary copy of the good fixture.
const fs::path kSource = BB_SOURCE_DIR;

// The good fixture pack with its sounds file replaced, in a folder of its own.
struct PackWithSounds {
    fs::path folder;
    explicit PackWithSounds(const std::string& soundsJson) {
        // The name holds only the process id, so two of these must not exist at once in one
        // process. The tests make one each and run in turn.
        folder = fs::temp_directory_path() / ("bb-sounds-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so the copy starts
        // from nothing.
        fs::remove_all(folder);
        fs::copy(kSource / "tests/fixtures/packs/good", folder, fs::copy_options::recursive);
        std::ofstream(folder / "sounds/sounds.json", std::ios::trunc) << soundsJson;
    }
    ~PackWithSounds() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

}  // namespace

TEST(LoaderSounds, TuneIsSynthesisedInTheBackgroundAsItWouldBeAtOnce) {
    // Declared before the scene so that it is destroyed after it; the load fills it once the scene
    // exists.
    std::unique_ptr<Content::ContentPack> pack;
    Scene scene;
    Content::Problems problems;
    pack = Content::LoadPack(kSource / "tests/fixtures/packs/good", scene, problems);
    ASSERT_TRUE(pack) << problems.Report();
    AudioClip* tune = pack->Find<AudioClip>("tune");
    ASSERT_NE(tune, nullptr);
    tune->WaitReady();
    // These settings must agree with how the pack describes the tune, since the samples are
    // compared one by one. The tempo stays at its default.
    SynthSettings settings;
    settings.voice = SynthVoice::Triangle;
    settings.sampleRate = AudioClip::kPlayRate;
    EXPECT_EQ(tune->sampleRate, AudioClip::kPlayRate);
    EXPECT_EQ(tune->samples, Synth::Render("C5/8 E5/8 G5/4", settings).samples);
}

// The notes are pasted unescaped into a JSON string, so they must not hold a quote or a backslash.
// The reason is a fragment of the expected message.
struct BadTune {
    const char* notes;
    const char* reason;
};

class LoaderBadTune : public ::testing::TestWithParam<BadTune> {};

TEST_P(LoaderBadTune, IsReportedAtLoad) {
    // The sound "ding" comes first, which puts the tune at index 1, the place expected below.
    PackWithSounds files(std::string(R"([{ "name": "ding", "file": "art/ding.wav" },
                                          { "name": "tune", "tempo": 90, "notes": ")") +
                         GetParam().notes + "\" }]");
    Scene scene;
    Content::Problems problems;
    EXPECT_FALSE(Content::LoadPack(files.folder, scene, problems));
    // One bad tune must give exactly one problem. Fatal on failure, because the first entry is
    // read next.
    ASSERT_EQ(problems.Count(), 1u) << problems.Report();
    const Content::Problem& p = problems.List()[0];
    EXPECT_EQ(p.file, "sounds/sounds.json");
    EXPECT_EQ(p.where, "/1/notes");
    EXPECT_NE(p.reason.find(GetParam().reason), std::string::npos) << p.reason;
}

// In the first case the good note before the bad one must not be blamed: the message names only
// "H5/8".
INSTANTIATE_TEST_SUITE_P(
    Loader, LoaderBadTune,
    ::testing::Values(BadTune{"C5/8 H5/8", "\"H5/8\": not a note"},
                      BadTune{"C5/3", "\"C5/3\": the length after / is 1, 2, 4, 8, 16 or 32"},
                      BadTune{"C5/4 voice=saw", "\"voice=saw\": not a setting"},
                      BadTune{"C5", "\"C5\": a note is NOTE/LENGTH"}));

// The game's own sounds: a second of music holds 44 KB (mono 16-bit at 22050 Hz), and
// every sound of the chapter together stays far below 10 MB.
TEST(LoaderSounds, GameSoundsAreCompact) {
    std::unique_ptr<Content::ContentPack> pack;
    Scene scene;
    Content::Problems problems;
    pack = Content::LoadPack(kSource / "content", scene, problems);
    ASSERT_TRUE(pack) << problems.Report();
    AudioClip* music = pack->Find<AudioClip>("宁静悠远的 又名 黄昏中的归乡人");
    ASSERT_NE(music, nullptr);
    music->WaitReady();
    double seconds = double(music->samples.size()) / music->sampleRate;
    EXPECT_GT(seconds, 60);
    // Capacity counts reserved memory as well as used. At 22050 samples of 2 bytes a second holds
    // 44100 bytes, and the extra half leaves little slack: 50 bytes over a tune of 100 seconds.
    EXPECT_LE(double(music->samples.capacity() * sizeof(std::int16_t)) / seconds, 44100.5);

    std::size_t bytes = 0;
    for (const char* name : {"点击", "错误", "胜利", "钟声", "环境音1", "环境音2", "环境音3",
                             "环境音4", "宁静悠远的 又名 黄昏中的归乡人"}) {
        AudioClip* clip = pack->Find<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        clip->WaitReady();
        bytes += clip->samples.capacity() * sizeof(std::int16_t);
    }
    // The limit is 7 x 1,048,576 = 7,340,032 bytes for all the clips named above.
    EXPECT_LT(bytes, 7u << 20);
}
