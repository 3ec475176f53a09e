#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"

namespace engine {

// The real player, on SDL_mixer. Paths are resolved through FileUtils; each effect file is loaded
// once and kept. An effect plays on a free mixer channel; its handle stays valid until it ends or is
// stopped, after which calls with that handle do nothing.
// SDL_mixer cannot change an effect's pitch: the pitch argument is accepted and ignored.
// Pan runs from -1 (left) to 1 (right); gain from 0 to 1 multiplies the effects volume.
class SdlAudioPlayer : public AudioPlayer {
public:
    // Opens the audio device; null (and a log line) when there is none.
    static std::unique_ptr<SdlAudioPlayer> create();
    ~SdlAudioPlayer() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned handle) override;
    void pauseEffect(unsigned handle) override;
    void resumeEffect(unsigned handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    // Frees the loaded data of one effect (stopping it where it plays).
    void unloadEffect(const std::string& path);

private:
    SdlAudioPlayer() = default;
    int channelOf(unsigned handle) const;
    std::string resolve(const std::string& path) const;
    void applyChannelVolume(int channel);

    struct Music;
    struct Chunk;
    std::unique_ptr<Music> music_;
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;
    // What plays on each mixer channel: the handle and the effect's gain.
    struct ChannelUse {
        unsigned handle = 0;
        float gain = 1;
        const Chunk* chunk = nullptr;
    };
    std::vector<ChannelUse> channels_;
    unsigned nextHandle_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool ownsAudioSubsystem_ = false;
};

}  // namespace engine
