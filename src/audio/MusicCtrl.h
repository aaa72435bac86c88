#pragma once
// MusicCtrl: the game's audio controller (the single instance of its type).
//
// Three sources set in the scene: background music, ambient sound and short
// interaction sounds. Clips are found by name in two maps built once at start
// (tracks from `bgms`, sounds from `sounds`). Music switches fade out and in as
// routines; ambient sound plays once, looped, or restarted every `gap` seconds.
//
// A clip name that is not in its map is logged with the name and nothing plays;
// nothing here ever throws out of a frame.
//
// Sections: interaction sounds - music - ambient sound - settings - routines.

#include <map>
#include <string>
#include <vector>

#include "core/SingleTon.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"

class MusicCtrl : public Utility::SingleTon<MusicCtrl> {
    BB_COMPONENT(MusicCtrl)
  public:
    // The four interaction sounds; each plays the clip named in SoundClipName.
    enum class SoundType { 正确 = 0, 错误 = 1, 成功 = 2, 钟声 = 3 };

    Engine::Ref<Engine::AudioSource> bgmSource;            // background music (scene data)
    Engine::Ref<Engine::AudioSource> envSoundSource;       // ambient sound (scene data)
    Engine::Ref<Engine::AudioSource> interactSoundSource;  // interaction sounds (scene data)
    std::vector<Engine::AudioClip*> bgms;                  // every music track (scene data)
    std::vector<Engine::AudioClip*> sounds;  // every ambient and interaction sound (scene data)
    float volumnRatio = 1;  // the music setting; scales the volume every music switch heads to
    std::map<std::string, Engine::AudioClip*> bgmDic;    // tracks by name, built at start
    std::map<std::string, Engine::AudioClip*> soundDic;  // sounds by name, built at start
    bool _soundLoop = false;                             // the repeated ambient sound goes on
    Engine::AudioClip* _nextMusic = nullptr;             // the track a switch heads to
    float _nextVolume = 0;                               // the music volume a switch heads to

    // The name of the clip that `type` plays: "点击", "错误", "胜利", "钟声"; empty when
    // `type` is none of the four.
    static std::string SoundClipName(SoundType type);

    // ---- interaction sounds
    // Plays the clip of `soundType` on the interaction source from its start, cutting
    // off what it was playing; logs the clip's name. An unknown type or a missing clip
    // is logged and nothing plays.
    void PlayInteractSound(SoundType soundType);
    // The interaction source holds no clip any more.
    void ClearInteractSound();

    // ---- music
    // Heads for track `nextMusic` at `nextVolume` (times volumnRatio): the same track
    // changes only its volume, another fades out and in. An unknown track does nothing.
    void SwitchBgm(const std::string& nextMusic, float nextVolume);

    // ---- ambient sound
    // Plays `theSound` on the ambient source once, or (isLoop) restarted every `gap`
    // seconds; a repetition of the same sound already going on is left alone.
    // `subSound` is not used.
    void PlayEnvSound(const std::string& theSound, bool isLoop, float gap, int subSound);
    // Ends the repetition and stops the ambient source; `soundSource` is not used.
    void StopSound(int soundSource);
    // Loops `soundName` on the ambient source by itself, unless it holds it already;
    // `soundSource` is not used.
    void longEnvSound(const std::string& soundName, int soundSource);
    // Loops one of the four sounds "环境音1" to "环境音4", drawn at random.
    void AutoEnvSound();

    // ---- settings
    // "音乐": the music setting volumnRatio (the music playing follows it at once);
    // "音效": ambient volume `volume`, interaction volume 0.2 x `volume`; other words nothing.
    void ChangeVolume(const std::string& musicType, float volume);
    // Adds every clip of `theMusics` to `theDic` under its own name, in order; a second
    // clip of a name already there is logged and ends the filling.
    void DicTheMusic(const std::vector<Engine::AudioClip*>& theMusics,
                     std::map<std::string, Engine::AudioClip*>& theDic);

  protected:
    // Builds the two maps, once.
    void Start() override;
    // The debug key A switches to the evening track at volume 0.1.
    void Update() override;
    // Takes AutoEnvSound off enterScene (nothing puts it there; kept so that one may).
    void OnDisable() override;

  private:
    // The sound `name` of soundDic; none (logged, naming `who`) when it is missing.
    Engine::AudioClip* FindSound(const std::string& name, const char* who) const;

    // ---- routines
    Engine::Routine JustChangeVolume();
    Engine::Routine SwitchBgmInFade();
    Engine::Routine FadeOut();
    Engine::Routine FadeIn();
    Engine::Routine LoopSound(float gap, int subSound);

    float askedVolume_ = -1;  // the last music volume asked for, before volumnRatio; -1: none
};

BB_ENUM_NAMES(MusicCtrl::SoundType, "正确", "错误", "成功", "钟声");
