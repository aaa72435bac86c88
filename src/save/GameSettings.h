#pragma once
// The grown-up's settings (the parents' corner): volumes, read-aloud and text speed,
// kept in Settings.json in the data folder, apart from the saved game (starting again
// keeps them). The file is replaced atomically, so a kill while it is written leaves
// the settings before the change.
//
// Reading is careful: a file that is not JSON, or not an object, is refused with a log
// line and the defaults are used; so is a file written by a newer version of the game
// (its "version" above kVersion), which is left as it is. A value out of its range is
// brought into it; a missing one keeps its default.

#include <filesystem>
#include <optional>
#include <string>

namespace Utility {

struct GameSettings {
    static constexpr int kVersion = 1;
    static constexpr int kSlow = 0, kNormal = 1, kFast = 2;

    float musicVolume = 1;  // 0 to 1, of the music's own volume
    float soundVolume = 1;  // 0 to 1, of the sounds' own volume
    float voiceVolume = 1;  // 0 to 1, the read-aloud voice
    bool readAloud = true;
    int textSpeed = kNormal;  // kSlow, kNormal or kFast

    // Seconds a spoken line takes to type at this speed.
    float SentenceSeconds() const;

    bool operator==(const GameSettings&) const = default;

    // The file in the data folder.
    static std::filesystem::path File();
    // The settings of `file`; none (and `problem` says why) when it is missing or refused.
    static std::optional<GameSettings> Read(const std::filesystem::path& file,
                                            std::string* problem = nullptr);
    // Writes the settings to `file` atomically; the reason on failure.
    std::optional<std::string> Write(const std::filesystem::path& file) const;
};

}  // namespace Utility
