#pragma once

#include <string>

#include "engine/Ref.h"
#include "sound/SoundCommand.h"

namespace engine {
class Array;
}
namespace orbix {
template <class K, class V>
class OXMap;
}

// Sound ids; id n plays the file "sound/sound-n.mp3".
constexpr int SOUND_GAME_MUSIC = 1;
constexpr int SOUND_HOME_MUSIC = 2;
constexpr int SOUND_COIN_APPEAR = 10;
constexpr int SOUND_ACHIEVEMENT = 11;
constexpr int SOUND_HIT_ATM = 12;
constexpr int SOUND_BUTTON = 13;
constexpr int SOUND_NOTIFICATION = 14;

// How many looping effects can be tracked (and so stopped, paused or resumed by id) at once.
constexpr int SOUND_LOOPING_EFFECTS_CAPACITY = 50;
constexpr int SOUND_QUEUE_CAPACITY = 50;

// The game's one way to make sound. Callers queue commands; update() works the queue off once a
// frame, so a sound asked for during a frame starts on the next update. Volumes are read and set
// at once. Playback goes through engine::AudioPlayer::getInstance().
class SoundModel : public engine::Ref {
public:
    static SoundModel* getInstance();
    // For tests: the game keeps its sound model for the whole run.
    static void destroyInstance();

    SoundModel();
    ~SoundModel() override;
    bool init();

    virtual void update(float dt);

    void addCmd(int soundId, int soundType, int cmdType, bool loop, float timeout);
    void addCmd(int soundId, int soundType, int cmdType, bool loop, float timeout, float fadeTime);

    void playBackgroundMusic(int soundId, bool loop = true, float timeout = 0, float fadeTime = 0);
    void playEffect(int soundId, bool loop = false, float timeout = 0);
    // With fade, the music fades out over timeout seconds and then stops; without, it stops
    // after timeout seconds. Either way the music volume comes back afterwards.
    void stopBackgroundMusic(float timeout = 0, bool fade = false);
    void stopEffect(int soundId, float timeout = 0);
    void stopAllEffects(float timeout = 0);
    void stopAllSounds(float timeout = 0);
    void pauseBackgroundMusic(float timeout = 0);
    void pauseEffect(int soundId, float timeout = 0);
    void pauseAllEffects(float timeout = 0);
    void pauseAllSounds(float timeout = 0);
    void resumeBackgroundMusic(float timeout = 0);
    void resumeEffect(int soundId, float timeout = 0);
    void resumeAllEffects(float timeout = 0);
    void resumeAllSounds(float timeout = 0);

    float getEffectsVolume() const;
    float getBackgroundMusicVolume() const;
    void setEffectsVolume(float volume);
    void setBackgroundMusicVolume(float volume);

    // "sound/sound-12.mp3" for 12: the resource name, before the search paths resolve it.
    static std::string getSoundFilePath(int soundId);

    int getCurrentMusicId() const { return currentMusicId_; }
    // True from the first frame of a fade-out until the music is back at its old volume.
    bool isFading() const { return savedVolume_ != NO_SAVED_VOLUME; }
    size_t getQueueLength() const;
    bool isEffectLooping(int soundId) const;
    int getLoopingEffectCount() const;

private:
    static constexpr float NO_SAVED_VOLUME = -1.0f;
    static constexpr float TIMEOUT_CRUMB = 0.001f;

    void executeCmd(SoundCommand* cmd);
    void executePlay(SoundCommand* cmd);
    void executeStop(SoundCommand* cmd);
    void executePause(SoundCommand* cmd);
    void executeResume(SoundCommand* cmd);
    // The file of a sound id resolved through the search paths; empty (and logged) when missing.
    std::string resolveSoundFile(int soundId) const;
    void recordLoopingEffect(int soundId, unsigned handle);
    void forgetLoopingEffect(int soundId);
    void resetLoopingEffects();

    int currentMusicId_ = -1;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    float savedVolume_ = NO_SAVED_VOLUME;
    orbix::OXMap<int, int>* loopingEffects_ = nullptr;
    engine::RefPtr<engine::Array> queue_;
};
