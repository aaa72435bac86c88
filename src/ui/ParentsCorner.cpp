/*
 * Keeps one copy of the player's settings and pushes it to the music, the sound sources, the
 * read-aloud voice, the dialog box and the panel's labels. The panel's setting buttons copy the
 * current settings, alter one value and hand the copy to Change, which applies and then saves it.
 * Restore fills the same copy from disk at start. Separately, Update times the held button and
 * opens the panel, and the start-again question leads to a new game.
 */
#include "ui/ParentsCorner.h"

#include <algorithm>
#include <cmath>

#include "audio/MusicCtrl.h"
#include "audio/ReadAloud.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "ui/MainUIShow.h"

void ParentsCorner::Describe(Engine::TypeBuilder<ParentsCorner>& b) {
    b.Field("panel", &ParentsCorner::panel);
    b.Field("askStartAgain", &ParentsCorner::askStartAgain);
    b.Field("holdFill", &ParentsCorner::holdFill);
    b.Field("dialogBox", &ParentsCorner::dialogBox);
    b.Field("musicLabel", &ParentsCorner::musicLabel);
    b.Field("soundLabel", &ParentsCorner::soundLabel);
    b.Field("voiceLabel", &ParentsCorner::voiceLabel);
    b.Field("readAloudLabel", &ParentsCorner::readAloudLabel);
    b.Field("speedLabel", &ParentsCorner::speedLabel);
    b.Field("holdSeconds", &ParentsCorner::holdSeconds);
    b.Operation("ChangeMusic", &ParentsCorner::ChangeMusic);
    b.Operation("ChangeSounds", &ParentsCorner::ChangeSounds);
    b.Operation("ChangeVoice", &ParentsCorner::ChangeVoice);
    b.Operation("ToggleReadAloud", &ParentsCorner::ToggleReadAloud);
    b.Operation("ChangeTextSpeed", &ParentsCorner::ChangeTextSpeed);
    b.Operation("ClosePanel", &ParentsCorner::ClosePanel);
    b.Operation("HoldBegin", &ParentsCorner::HoldBegin);
    b.Operation("HoldEnd", &ParentsCorner::HoldEnd);
    b.Operation("AskStartAgain", &ParentsCorner::AskStartAgain);
    b.Operation("ConfirmStartAgain", &ParentsCorner::ConfirmStartAgain);
    b.Operation("CancelStartAgain", &ParentsCorner::CancelStartAgain);
}

// ---- settings -------------------------------------------------------------------------------

void ParentsCorner::Start() {
    Restore();
}

void ParentsCorner::Restore() {
    std::string problem;
    const std::filesystem::path file = Utility::GameSettings::File();
    std::optional<Utility::GameSettings> read = Utility::GameSettings::Read(file, &problem);
    std::error_code ec;
    // No file is the ordinary first start and stays silent; only a file that exists but could not
    // be read is worth a log line.
    if (!read && std::filesystem::exists(file, ec))
        Engine::Log::Write("ParentsCorner: settings refused, the defaults are used: " + problem);
    settings_ = read.value_or(Utility::GameSettings{});
    Apply();
}

void ParentsCorner::Change(const Utility::GameSettings& settings) {
    settings_ = settings;
    // Applied before the write, so a failed save costs only the next start: the new values are in
    // force for this session.
    Apply();
    if (std::optional<std::string> why = settings_.Write(Utility::GameSettings::File()))
        Engine::Log::Write("ParentsCorner: the settings are not saved: " + *why);
}

void ParentsCorner::Apply() {
    // Each receiver is optional; one that is absent is passed over and the others still get their
    // values.
    if (MusicCtrl* music = MusicCtrl::Instance()) {
        music->ChangeVolume("音乐", settings_.musicVolume);
        for (Engine::AudioSource* source :
             {music->envSoundSource.Get(), music->interactSoundSource.Get()})
            if (source) source->gain = settings_.soundVolume;
    }
    if (ReadAloud* voice = ReadAloud::Instance()) {
        voice->enabled = settings_.readAloud;
        voice->volume = settings_.voiceVolume;
        // Switching the voice off also cuts the sentence being read, rather than only keeping
        // later ones silent.
        if (!settings_.readAloud) voice->Stop();
    }
    if (ViewCtrl::DialogBoxShow* box = dialogBox.Get())
        box->sentenceSeconds = settings_.SentenceSeconds();
    ShowValues();
}

// ---- the panel --------------------------------------------------------------------------------

namespace {
// Rounding to tenths keeps float error from building up over repeated steps, and the clamp holds
// the ends. From 0.7, one step up gives 0.9; the next would be 1.1 and becomes 1.0; a step down
// from there gives 0.8.
float Stepped(float volume, int steps) {
    const float v = volume + steps * ParentsCorner::kVolumeStep;
    return std::clamp(std::round(v * 10) / 10, 0.0f, 1.0f);
}
// Rounds instead of truncating, so a float stored just below 0.7 still reads "70%".
std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}
}  // namespace

void ParentsCorner::ChangeMusic(int steps) {
    Utility::GameSettings s = settings_;
    s.musicVolume = Stepped(s.musicVolume, steps);
    Change(s);
}

void ParentsCorner::ChangeSounds(int steps) {
    Utility::GameSettings s = settings_;
    s.soundVolume = Stepped(s.soundVolume, steps);
    Change(s);
}

void ParentsCorner::ChangeVoice(int steps) {
    Utility::GameSettings s = settings_;
    s.voiceVolume = Stepped(s.voiceVolume, steps);
    Change(s);
}

void ParentsCorner::ToggleReadAloud() {
    Utility::GameSettings s = settings_;
    s.readAloud = !s.readAloud;
    Change(s);
}

void ParentsCorner::ChangeTextSpeed(int steps) {
    Utility::GameSettings s = settings_;
    // At either end a further step leaves the speed where it is, though Change still applies and
    // writes the settings.
    s.textSpeed =
        std::clamp(s.textSpeed + steps, Utility::GameSettings::kSlow, Utility::GameSettings::kFast);
    Change(s);
}

void ParentsCorner::ShowValues() {
    if (Engine::Text* t = musicLabel.Get()) t->text = Percent(settings_.musicVolume);
    if (Engine::Text* t = soundLabel.Get()) t->text = Percent(settings_.soundVolume);
    if (Engine::Text* t = voiceLabel.Get()) t->text = Percent(settings_.voiceVolume);
    if (Engine::Text* t = readAloudLabel.Get()) t->text = settings_.readAloud ? "开" : "关";
    static const char* const kSpeeds[] = {"慢", "中", "快"};
    // The clamp keeps the index inside the three labels whatever speed the settings hold, since
    // Change and Restore take theirs without a range check here.
    if (Engine::Text* t = speedLabel.Get())
        t->text = kSpeeds[std::clamp(settings_.textSpeed, 0, 2)];
}

void ParentsCorner::ClosePanel() {
    // The question is closed along with the panel, so it is not still open when the panel is next
    // shown.
    if (askStartAgain) askStartAgain->SetActive(false);
    if (panel) panel->SetActive(false);
}

// ---- holding the button -------------------------------------------------------------------------

void ParentsCorner::HoldBegin() {
    holding_ = true;
    held_ = 0;
}

// Runs on the button's release and also from Update when the hold is complete. The release that
// follows a complete hold calls it again, which merely resets the same values.
void ParentsCorner::HoldEnd() {
    holding_ = false;
    held_ = 0;
    if (holdFill) holdFill->localScale.x = 0;
}

void ParentsCorner::Update() {
    if (!holding_) return;
    held_ += Engine::Clock::deltaTime;
    // With holdSeconds 2, a button held for 1.5 seconds gives 0.75. The floor of 0.1 keeps a zero
    // or negative holdSeconds from dividing by zero or going backwards, and the cap stops the fill
    // at full width.
    const float share = std::min(held_ / std::max(holdSeconds, 0.1f), 1.0f);
    if (holdFill) holdFill->localScale.x = share;
    if (share < 1) return;
    // Ends the hold before the panel opens, so a finger still on the button does not open it again
    // in the next frame; that takes a new HoldBegin.
    HoldEnd();
    // The labels are refreshed while the panel is about to appear, so it opens with the values in
    // force.
    ShowValues();
    if (panel) panel->SetActive(true);
}

// ---- starting again ----------------------------------------------------------------------------

void ParentsCorner::AskStartAgain() {
    if (askStartAgain) askStartAgain->SetActive(true);
}

void ParentsCorner::CancelStartAgain() {
    if (askStartAgain) askStartAgain->SetActive(false);
}

void ParentsCorner::ConfirmStartAgain() {
    ClosePanel();
    // The settings stay; the game starts anew, from the first map, every record reset.
    if (ViewCtrl::MainUIShow* show = ViewCtrl::MainUIShow::Instance())
        show->ChangeToExplore();
    else
        Engine::Log::Write("ParentsCorner: there is no MainUIShow to start again with");
    // ChangeToExplore does not touch the music, so the ambient sound is set here, after the map
    // has changed.
    if (MusicCtrl* music = MusicCtrl::Instance()) music->AutoEnvSound();
}
