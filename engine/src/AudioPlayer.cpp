/*
 * Provides one replaceable audio player for the whole process, with two implementations that make
 * no sound. The silent one tracks music state and volumes and hands out effect handles. The
 * recording one passes music, volume and playEffect calls to it first, then writes each call down
 * as a line of text, so that the log shows the values actually in effect.
 */
#include "engine/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// A function-local static is built on first use, so the slot exists even if another static object
// asks for it during start-up.
std::unique_ptr<AudioPlayer>& slot() {
    static std::unique_ptr<AudioPlayer> player;
    return player;
}

// A volume that is not a number (a ratio with nothing below it) is silence.
float clampVolume(float v) {
    // NaN needs its own test because std::clamp compares with <, which is false for NaN, and would
    // hand it back unchanged.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// Formats without trailing zeros, so 1.0f becomes "1" and 0.5f becomes "0.5".
std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}
}  // namespace

AudioPlayer::~AudioPlayer() = default;

// Creates a silent player whenever the slot is empty, including after destroyInstance or after
// setInstance with null, so the result is never null.
AudioPlayer* AudioPlayer::getInstance() {
    if (!slot()) slot() = std::make_unique<SilentAudioPlayer>();
    return slot().get();
}

// The previous player is destroyed here, so pointers obtained earlier from getInstance become
// invalid.
void AudioPlayer::setInstance(std::unique_ptr<AudioPlayer> player) {
    slot() = std::move(player);
}

void AudioPlayer::destroyInstance() {
    slot().reset();
}

void SilentAudioPlayer::playBackgroundMusic(const std::string&, bool) {
    musicPlaying_ = true;
    musicPaused_ = false;
}
void SilentAudioPlayer::stopBackgroundMusic(bool) {
    musicPlaying_ = false;
    musicPaused_ = false;
}
void SilentAudioPlayer::pauseBackgroundMusic() {
    // Pausing counts only while music is playing; with none, the paused flag stays false.
    musicPaused_ = musicPlaying_;
}
void SilentAudioPlayer::resumeBackgroundMusic() {
    musicPaused_ = false;
}
unsigned SilentAudioPlayer::playEffect(const std::string&, bool, float, float, float) {
    // Each call takes the next number although nothing plays, so callers can tell their effects
    // apart.
    return nextHandle_++;
}
void SilentAudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
}
void SilentAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
}

void RecordingAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    SilentAudioPlayer::playBackgroundMusic(path, loop);
    calls_.push_back("playBackgroundMusic " + path + (loop ? " loop" : " once"));
}
void RecordingAudioPlayer::stopBackgroundMusic(bool releaseData) {
    SilentAudioPlayer::stopBackgroundMusic(releaseData);
    calls_.push_back(std::string("stopBackgroundMusic") + (releaseData ? " release" : " keep"));
}
void RecordingAudioPlayer::pauseBackgroundMusic() {
    SilentAudioPlayer::pauseBackgroundMusic();
    calls_.push_back("pauseBackgroundMusic");
}
void RecordingAudioPlayer::resumeBackgroundMusic() {
    SilentAudioPlayer::resumeBackgroundMusic();
    calls_.push_back("resumeBackgroundMusic");
}
unsigned RecordingAudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                          float gain) {
    unsigned handle = SilentAudioPlayer::playEffect(path, loop, pitch, pan, gain);
    // Records path, looping, pitch, pan, gain and handle in that order. For "a.ogg" played once
    // with 1, 0, 0.5 and handle 7, the line is "playEffect a.ogg once 1 0 0.5 -> 7".
    calls_.push_back("playEffect " + path + (loop ? " loop " : " once ") + number(pitch) + " " + number(pan) +
                     " " + number(gain) + " -> " + std::to_string(handle));
    return handle;
}
// Effect controls are only recorded: the handle is not checked against those given out.
void RecordingAudioPlayer::stopEffect(unsigned handle) {
    calls_.push_back("stopEffect " + std::to_string(handle));
}
void RecordingAudioPlayer::pauseEffect(unsigned handle) {
    calls_.push_back("pauseEffect " + std::to_string(handle));
}
void RecordingAudioPlayer::resumeEffect(unsigned handle) {
    calls_.push_back("resumeEffect " + std::to_string(handle));
}
void RecordingAudioPlayer::stopAllEffects() {
    calls_.push_back("stopAllEffects");
}
void RecordingAudioPlayer::pauseAllEffects() {
    calls_.push_back("pauseAllEffects");
}
void RecordingAudioPlayer::resumeAllEffects() {
    calls_.push_back("resumeAllEffects");
}
void RecordingAudioPlayer::setBackgroundMusicVolume(float volume) {
    SilentAudioPlayer::setBackgroundMusicVolume(volume);
    // Stores the clamped volume, so a request for 1.5 is logged as 1.
    musicVolumes_.push_back(musicVolume_);
    calls_.push_back("setBackgroundMusicVolume " + number(musicVolume_));
}
void RecordingAudioPlayer::setEffectsVolume(float volume) {
    SilentAudioPlayer::setEffectsVolume(volume);
    calls_.push_back("setEffectsVolume " + number(effectsVolume_));
}

}  // namespace engine
