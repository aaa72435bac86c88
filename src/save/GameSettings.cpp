/*
 * Turns the settings into JSON text and back, and the text speed into seconds. Reading passes
 * through file, syntax and version checks before it takes a value, and starts from the defaults,
 * so a partial file still gives complete settings.
 */
#include "save/GameSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "save/SaveFiles.h"

namespace Utility {

float GameSettings::SentenceSeconds() const {
    switch (textSpeed) {
        case kSlow:
            return 1.8f;
        case kFast:
            return 0.6f;
        // Covers kNormal and also a number outside the three speeds, so a duration is always
        // returned.
        default:
            return 1.0f;
    }
}

std::filesystem::path GameSettings::File() {
    return SaveFiles::InRoot("Settings.json");
}

std::optional<GameSettings> GameSettings::Read(const std::filesystem::path& file,
                                               std::string* problem) {
    // Lets a refusal be a single return: it fills `problem` if the caller passed one and gives the
    // empty result.
    auto say = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return say("there is no " + file.string());
    std::optional<std::string> text = Engine::ReadFile(file);
    if (!text) return say(file.string() + " cannot be read");
    // With exceptions turned off, bad syntax yields a discarded value, which the next check
    // catches, instead of a throw.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return say(file.string() + " is not a settings file (not a JSON object)");
    // `contains` comes first because indexing a missing key of a non-const object would insert it.
    const nlohmann::json* version = j.contains("version") ? &j["version"] : nullptr;
    if (!version || !version->is_number_integer()) return say(file.string() + " has no version");
    if (version->get<int>() > kVersion)
        return say(file.string() + " was written by a newer version of the game (version " +
                   std::to_string(version->get<int>()) + ", this one reads " +
                   std::to_string(kVersion) + ")");
    GameSettings s;
    // A wrong type counts as missing and leaves the default; a number is clamped, so 1.7 becomes 1
    // and -0.2 becomes 0.
    auto volume = [&](const char* key, float& into) {
        if (j.contains(key) && j[key].is_number())
            into = std::clamp(j[key].get<float>(), 0.0f, 1.0f);
    };
    volume("musicVolume", s.musicVolume);
    volume("soundVolume", s.soundVolume);
    volume("voiceVolume", s.voiceVolume);
    if (j.contains("readAloud") && j["readAloud"].is_boolean()) s.readAloud = j["readAloud"];
    // Only whole numbers count: 7 is clamped to kFast (2), while 1.5 leaves kNormal.
    if (j.contains("textSpeed") && j["textSpeed"].is_number_integer())
        s.textSpeed = std::clamp(j["textSpeed"].get<int>(), kSlow, kFast);
    return s;
}

// The keys must match those in Read, which would otherwise silently fall back to defaults.
std::optional<std::string> GameSettings::Write(const std::filesystem::path& file) const {
    nlohmann::json j = {{"version", kVersion},        {"musicVolume", musicVolume},
                        {"soundVolume", soundVolume}, {"voiceVolume", voiceVolume},
                        {"readAloud", readAloud},     {"textSpeed", textSpeed}};
    return Engine::AtomicWrite(file, j.dump(2) + "\n");
}

}  // namespace Utility
