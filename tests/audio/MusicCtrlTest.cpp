// The audio controller: interaction sounds by type, music switches with their fade
// arithmetic, ambient repetition, the volume settings and the clip maps. Sounds play
// through the real SDL sound table under the dummy audio driver.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/InteractSound.h"
#include "audio/MusicCtrl.h"
#include "core/GameEvents.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlPlatform.h"

using Engine::AudioClip;
using Engine::AudioSource;
using Sound = MusicCtrl::SoundType;

namespace {

// One step of simulated time, so the tests count seconds in frames: 60 frames are one second and
// 180 are three.
constexpr float kFrame = 1.0f / 60;
constexpr const char* kEvening = "宁静悠远的 又名 黄昏中的归乡人";

// A synthesised clip of two seconds, long enough to still be playing when looked at.
std::unique_ptr<AudioClip> Tone(const std::string& name) {
    auto clip = std::make_unique<AudioClip>(name);
    // 16000 samples at this rate make the two seconds; the peak of 6000 stays well inside the
    // 16-bit range, so the cast cannot overflow.
    clip->sampleRate = 8000;
    for (int i = 0; i < 16000; ++i)
        clip->samples.push_back(std::int16_t(6000 * std::sin(i * 2 * 3.14159265 * 330 / 8000)));
    return clip;
}

// Builds one controller with three sources under it for each test. The members are destroyed in
// reverse order, so the scene goes first, while the clips its sources point to and the platform
// still exist; keep the scene declared after both.
struct MusicCtrlTest : ::testing::Test {
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::vector<std::unique_ptr<AudioClip>> clips;
    Engine::Scene scene;
    MusicCtrl* music = nullptr;
    AudioSource* bgm = nullptr;
    AudioSource* env = nullptr;
    AudioSource* interact = nullptr;
    bool sound = false;  // the dummy driver plays, so IsPlaying can be read

    // The fixture owns the clip and hands out a plain pointer. The pointer stays good when the
    // vector grows, because only the owning pointers move and not the clips.
    AudioClip* Clip(const std::string& name) {
        clips.push_back(Tone(name));
        return clips.back().get();
    }

    void SetUp() override {
        // Events and input are reached without an instance, so what they hold would carry over
        // into the next test; they are emptied at both ends.
        System::GameEvents::ClearAll();
        Engine::Input::Reset();
        platform = Engine::SdlPlatform::Create({.headless = true});
        // Stays false when the platform could not be made or has no sound. The tests compare
        // IsPlaying() with this value and not with true, so they also hold on a machine without
        // audio.
        sound = platform && platform->HasSound();

        Engine::SceneObject* root = scene.CreateObject("Music");
        music = root->AddComponent<MusicCtrl>();
        bgm = scene.CreateObject("Bgm", root)->AddComponent<AudioSource>();
        env = scene.CreateObject("Env", root)->AddComponent<AudioSource>();
        interact = scene.CreateObject("Interact", root)->AddComponent<AudioSource>();
        music->bgmSource = bgm;
        music->envSoundSource = env;
        music->interactSoundSource = interact;
        // The lists must be filled before Begin(), which builds the maps from them; a test that
        // wants other clips changes the lists before that call too.
        for (const char* name : {"晨曲", kEvening}) music->bgms.push_back(Clip(name));
        for (const char* name :
             {"点击", "错误", "胜利", "钟声", "雨声", "环境音1", "环境音2", "环境音3", "环境音4"})
            music->sounds.push_back(Clip(name));
    }
    void TearDown() override {
        Engine::Input::Reset();
        System::GameEvents::ClearAll();
    }

    // The first frame builds the clip maps; the frame time is then one 60th of a second.
    void Begin() { scene.Step(kFrame); }
    void Frame() { scene.Step(kFrame); }
    int CountLines(const Engine::LogCapture& log, const std::string& line) {
        // Whole lines are compared, so counting "1" does not pick up a clip name such as 环境音1.
        int n = 0;
        for (const std::string& l : log.lines) n += l == line;
        return n;
    }
};

}  // namespace

TEST_F(MusicCtrlTest, EachSoundTypePlaysItsClip) {
    Begin();
    const struct {
        Sound type;
        const char* clip;
    } cases[] = {
        {Sound::正确, "点击"}, {Sound::错误, "错误"}, {Sound::成功, "胜利"}, {Sound::钟声, "钟声"}};
    for (const auto& c : cases) {
        // A new capture for each case, so the lines hold this one play and nothing from the case
        // before.
        Engine::LogCapture log;
        music->PlayInteractSound(c.type);
        ASSERT_NE(interact->clip, nullptr) << c.clip;
        EXPECT_EQ(interact->clip->name, c.clip);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.clip});
        EXPECT_EQ(interact->IsPlaying(), sound) << c.clip;
    }
}

TEST_F(MusicCtrlTest, SecondInteractSoundInOneFrameCutsOffTheFirst) {
    Begin();
    music->PlayInteractSound(Sound::正确);
    music->PlayInteractSound(Sound::成功);
    EXPECT_EQ(interact->clip->name, "胜利");
    EXPECT_EQ(interact->IsPlaying(), sound);
    // A further frame shows that the first sound was dropped and not queued to follow.
    Frame();
    EXPECT_EQ(interact->clip->name, "胜利");
}

TEST_F(MusicCtrlTest, MissingClipOrUnknownTypeIsLoggedAndSilent) {
    // Taken out before the first frame, so the map is built without it.
    std::erase_if(music->sounds, [](AudioClip* c) { return c->name == "钟声"; });
    Begin();
    music->PlayInteractSound(Sound::错误);
    // Stopped here so that the silence checked below can only mean that the two failed calls
    // started nothing.
    interact->Stop();
    Engine::LogCapture log;
    music->PlayInteractSound(Sound::钟声);
    music->PlayInteractSound(static_cast<Sound>(7));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("\"钟声\""), std::string::npos);
    EXPECT_NE(log.lines[1].find("soundType 7"), std::string::npos);
    EXPECT_EQ(interact->clip->name, "错误");  // left as it was
    EXPECT_FALSE(interact->IsPlaying());

    music->PlayEnvSound("没有这个", false, 0, 0);
    music->longEnvSound("没有这个", 0);
    // Two lines from the interaction calls above and one for each ambient call.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(env->clip, nullptr);
}

TEST_F(MusicCtrlTest, ClearInteractSoundEmptiesTheSource) {
    Begin();
    music->PlayInteractSound(Sound::正确);
    music->ClearInteractSound();
    EXPECT_EQ(interact->clip, nullptr);
}

TEST_F(MusicCtrlTest, SameTrackChangesVolumeInStepsOfATenth) {
    bgm->clip = music->bgms[0];
    bgm->volume = 0.2f;
    Begin();
    music->SwitchBgm("晨曲", 0.5f);
    std::vector<float> seen{bgm->volume};  // the first step in the frame of the call
    for (int i = 0; i < 4; ++i) {
        Frame();
        seen.push_back(bgm->volume);
    }
    // From 0.2 to 0.5 takes three steps: 0.3 in the call itself, then 0.4 and 0.5 in the next two
    // frames. The last two entries show that the volume then rests.
    const std::vector<float> expected{0.3f, 0.4f, 0.5f, 0.5f, 0.5f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-4) << "step " << i;
    EXPECT_FALSE(music->IsRoutineRunning("JustChangeVolume"));
    EXPECT_EQ(bgm->clip, music->bgms[0]);

    // A difference between 0.05 and 0.1 is closed by one step landing past the target.
    music->SwitchBgm("晨曲", 0.57f);
    // 0.57 is 0.07 above the current 0.5, so one step is taken, to 0.6; the 0.03 left over is too
    // small for a step back.
    Frame();
    Frame();
    EXPECT_NEAR(bgm->volume, 0.6f, 1e-4);
    EXPECT_FALSE(music->IsRoutineRunning("JustChangeVolume"));
}

TEST_F(MusicCtrlTest, OtherTrackFadesOutAndInByHalfAFrameAtSixtyFrames) {
    bgm->clip = music->bgms[0];
    bgm->volume = 1;
    Begin();
    bgm->Play();
    music->SwitchBgm(kEvening, 0.1f);
    struct Seen {
        float volume;
        std::string clip;
    };
    std::vector<Seen> seen{{bgm->volume, bgm->clip->name}};
    for (int i = 0; i < 4; ++i) {
        Frame();
        seen.push_back({bgm->volume, bgm->clip->name});
    }
    // The old track falls by 0.5 a frame and is still set at volume 0; the new one appears a frame
    // later. Its first step of 0.5 already passes the 0.1 asked for, so the fade ends there and
    // the volume stays at 0.5.
    const std::vector<Seen> expected{
        {0.5f, "晨曲"}, {0.0f, "晨曲"}, {0.5f, kEvening}, {0.5f, kEvening}, {0.5f, kEvening}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(seen[i].volume, expected[i].volume, 1e-4) << "frame " << i;
        EXPECT_EQ(seen[i].clip, expected[i].clip) << "frame " << i;
    }
    EXPECT_FALSE(music->IsRoutineRunning("SwitchBgmInFade"));
    EXPECT_EQ(bgm->IsPlaying(), sound);
}

TEST_F(MusicCtrlTest, UnknownTrackIsIgnored) {
    bgm->clip = music->bgms[0];
    bgm->volume = 0.7f;
    Begin();
    Engine::LogCapture log;
    music->SwitchBgm("没有这首", 0.1f);
    Frame();
    EXPECT_EQ(bgm->clip, music->bgms[0]);
    EXPECT_FLOAT_EQ(bgm->volume, 0.7f);
    // Unlike a missing sound effect, an unknown track leaves no line in the log.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MusicCtrlTest, DebugKeyASwitchesToTheEveningTrack) {
    bgm->clip = music->bgms[0];
    Begin();
    Engine::Input::BeginFrame();
    // Pressed after BeginFrame so that the key belongs to the step that follows; the next
    // BeginFrame moves the input on before the fade runs.
    Engine::Input::KeyPress("A");
    Frame();
    Engine::Input::BeginFrame();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(bgm->clip->name, kEvening);
    EXPECT_NEAR(bgm->volume, 0.5f, 1e-4);
}

TEST_F(MusicCtrlTest, SoundEffectVolumeSetsAmbientAndAFifthForInteraction) {
    Begin();
    music->ChangeVolume("音效", 0.5f);
    EXPECT_FLOAT_EQ(env->volume, 0.5f);
    EXPECT_FLOAT_EQ(interact->volume, 0.1f);
    music->ChangeVolume("别的", 0.9f);
    EXPECT_FLOAT_EQ(env->volume, 0.5f);
    // The ratio belongs to the music setting, so neither the effects volume nor an unknown name
    // moves it.
    EXPECT_FLOAT_EQ(music->volumnRatio, 1.0f);
}

TEST_F(MusicCtrlTest, MusicSettingScalesThePlayingTrackAndLaterSwitches) {
    bgm->clip = music->bgms[0];
    bgm->volume = 0.8f;
    Begin();
    music->ChangeVolume("音乐", 0.5f);
    EXPECT_FLOAT_EQ(music->volumnRatio, 0.5f);
    for (int i = 0; i < 5; ++i) Frame();
    // The tolerance is half a step of a tenth, since the change may stop up to 0.05 from its
    // target.
    EXPECT_NEAR(bgm->volume, 0.4f, 0.051f);  // 0.8 asked, halved

    music->SwitchBgm(kEvening, 0.6f);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(bgm->clip->name, kEvening);
    // The target is checked here, 0.6 times the ratio 0.5, because the coarse steps of a track
    // switch can carry the source's own volume past it.
    EXPECT_NEAR(music->_nextVolume, 0.3f, 1e-4);
}

TEST_F(MusicCtrlTest, RepeatedAmbientSoundRestartsEveryGapAndOnlyOnce) {
    Begin();
    // Each restart logs the line "1", which is how the tests count repetitions.
    Engine::LogCapture log;
    music->PlayEnvSound("雨声", true, 3, 0);
    EXPECT_EQ(env->clip->name, "雨声");
    EXPECT_EQ(CountLines(log, "1"), 1);  // restarted in the frame of the call
    music->PlayEnvSound("雨声", true, 3, 0);
    EXPECT_EQ(CountLines(log, "1"), 1);  // the second call restarts nothing
    // 179 frames stop one short of the 3 s gap, and the single frame after them completes it, so a
    // restart that came early or late would show.
    for (int i = 0; i < 179; ++i) Frame();
    EXPECT_EQ(CountLines(log, "1"), 1);
    Frame();  // 3 s
    EXPECT_EQ(CountLines(log, "1"), 2);
    EXPECT_EQ(env->IsPlaying(), sound);

    music->StopSound(0);
    EXPECT_FALSE(env->IsPlaying());
    // 400 frames are more than two gaps of 180, so a repetition that survived the stop would have
    // logged again.
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_EQ(CountLines(log, "1"), 2);
    EXPECT_FALSE(music->IsRoutineRunning("LoopSound"));
}

TEST_F(MusicCtrlTest, NewRepetitionReplacesTheRunningOne) {
    Begin();
    Engine::LogCapture log;
    music->PlayEnvSound("雨声", true, 1, 0);
    music->PlayEnvSound("环境音1", true, 1, 0);
    EXPECT_EQ(CountLines(log, "1"), 2);
    // 60 frames are one gap of 1 s. Had the first repetition gone on beside the second, the count
    // would be 4 and not 3.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(CountLines(log, "1"), 3);           // one repetition, not two
    music->PlayEnvSound("环境音1", false, 0, 0);  // a single play ends the repetition
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(CountLines(log, "1"), 3);
}

TEST_F(MusicCtrlTest, LongAndAutomaticAmbientSoundLoop) {
    Begin();
    music->longEnvSound("雨声", 0);
    EXPECT_EQ(env->clip->name, "雨声");
    EXPECT_TRUE(env->loop);
    EXPECT_EQ(env->IsPlaying(), sound);

    // A fixed seed makes the pick repeatable; the check below accepts any clip whose name begins
    // with 环境音, so it does not depend on which one is drawn.
    Engine::Random::Seed(7);
    Engine::LogCapture log;
    music->AutoEnvSound();
    EXPECT_EQ(env->clip->name.rfind("环境音", 0), 0u);
    EXPECT_TRUE(env->loop);
    EXPECT_EQ(log.lines.back(), "enter");
}

TEST_F(MusicCtrlTest, DuplicateClipNameEndsTheFilling) {
    music->sounds = {Clip("a"), Clip("b"), Clip("a"), Clip("c")};
    // Capturing starts before the first frame because the duplicate is reported while the maps are
    // built.
    Engine::LogCapture log;
    Begin();
    // "a" and "b" go in, the second "a" stops the filling, and "c" behind it is never reached; the
    // track map is still filled in full.
    EXPECT_EQ(music->soundDic.size(), 2u);
    EXPECT_FALSE(music->soundDic.contains("c"));
    EXPECT_EQ(music->bgmDic.size(), 2u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"a\""), std::string::npos);
}

TEST(MusicCtrlMarker, InteractSoundStartsAsTheClickSound) {
    Engine::Scene scene;
    auto* marker = scene.CreateObject("s01_e01")->AddComponent<Utility::InteractSound>();
    EXPECT_EQ(marker->soundType, Sound::正确);
    // The enumerator names serve as text in both directions, so renaming one changes what is
    // printed and what can be parsed.
    EXPECT_EQ(Engine::EnumName(Sound::成功), "成功");
    Sound parsed{};
    EXPECT_TRUE(Engine::EnumParse("钟声", parsed));
    EXPECT_EQ(parsed, Sound::钟声);
}
