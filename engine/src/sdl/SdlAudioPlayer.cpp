/*
 * Plays one piece of background music and many overlapping effects through SDL_mixer. Paths are
 * resolved first, and the resolved path is the key under which loaded effects are kept. Each
 * effect started takes a mixer channel, and the record at that channel's index in channels_ ties
 * it to the handle returned to the caller. Later calls turn the handle back into a channel through
 * channelOf, so a handle whose sound has ended simply does nothing.
 */
#include "engine/SdlAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Also the limit on effects sounding or paused at once: with all 32 channels busy, playEffect gets
// no channel and returns 0.
constexpr int CHANNELS = 32;

// A volume that is not a number (a ratio with nothing below it) is silence.
float clampVolume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
// Scales to SDL_mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64, and anything
// above 1 stays at 128.
int mixerVolume(float v) {
    return int(std::lround(clampVolume(v) * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlAudioPlayer::Music {
    std::string path;
    Mix_Music* data = nullptr;
    ~Music() {
        if (data) Mix_FreeMusic(data);
    }
};

struct SdlAudioPlayer::Chunk {
    Mix_Chunk* data = nullptr;
    ~Chunk() {
        if (data) Mix_FreeChunk(data);
    }
};

std::unique_ptr<SdlAudioPlayer> SdlAudioPlayer::create() {
    std::unique_ptr<SdlAudioPlayer> player(new SdlAudioPlayer());
    // The subsystem is started here only if nobody has yet, and the flag records that, so audio
    // started elsewhere is not shut down with this player.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("Audio: no audio subsystem: %s", SDL_GetError());
            return nullptr;
        }
        player->ownsAudioSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: cannot open the audio device: %s", Mix_GetError());
        // channels_ is still empty, so the destructor will return early; the subsystem has to be
        // given back here.
        if (player->ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        player->ownsAudioSubsystem_ = false;
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    player->channels_.resize(CHANNELS);
    return player;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    // Channels are sized only once the device is open, so an empty list means there is nothing to
    // close.
    if (channels_.empty()) return;
    // Order matters: playback stops before the data it reads is freed, and the data is freed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioPlayer::resolve(const std::string& path) const {
    if (FileUtils::isAbsolutePath(path)) return path;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

void SdlAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = resolve(path);
    // The piece already loaded is just restarted. Otherwise the old one is released before the new
    // one loads, so a failed load leaves silence and an empty music_, and the next call tries
    // again.
    if (!music_ || music_->path != full) {
        Mix_HaltMusic();
        music_.reset();
        auto music = std::make_unique<Music>();
        music->path = full;
        music->data = Mix_LoadMUS(full.c_str());
        if (!music->data) {
            log("Audio: cannot load music '%s': %s", path.c_str(), Mix_GetError());
            return;
        }
        music_ = std::move(music);
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // Music takes a number of plays, so 1 is once; Mix_PlayChannel below takes extra repeats, so
    // there 0 is once.
    if (Mix_PlayMusic(music_->data, loop ? -1 : 1) != 0)
        log("Audio: cannot play music '%s': %s", path.c_str(), Mix_GetError());
    // A new piece must not stay paused because the previous one was.
    Mix_ResumeMusic();
}

void SdlAudioPlayer::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData) music_.reset();
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlAudioPlayer::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlAudioPlayer::isBackgroundMusicPlaying() const {
    // A paused piece still counts as playing.
    return Mix_PlayingMusic() != 0;
}

unsigned SdlAudioPlayer::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    std::string full = resolve(path);
    auto found = chunks_.find(full);
    if (found == chunks_.end()) {
        auto chunk = std::make_unique<Chunk>();
        chunk->data = Mix_LoadWAV(full.c_str());
        if (!chunk->data) log("Audio: cannot load effect '%s': %s", path.c_str(), Mix_GetError());
        // A file that failed is remembered too, so it is not retried (and logged) on every play.
        found = chunks_.emplace(full, std::move(chunk)).first;
    }
    if (!found->second->data) return 0;
    int channel = Mix_PlayChannel(-1, found->second->data, loop ? -1 : 0);
    if (channel < 0 || channel >= int(channels_.size())) return 0;
    // Handle 0 means "no effect", so the counter skips it when it wraps.
    unsigned handle = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    // The gain is kept so setEffectsVolume can recompute this channel later.
    channels_[size_t(channel)] = ChannelUse{handle, clampVolume(gain), found->second.get()};
    applyChannelVolume(channel);
    // Only the side away from the pan is lowered: 0.5 gives left 128 and right 255, and 0 leaves
    // both at 255.
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, uint8_t(std::lround(255 * std::min(1.0f, 1 - p))),
                   uint8_t(std::lround(255 * std::min(1.0f, 1 + p))));
    return handle;
}

// Returns -1 unless the handle's sound is still on its channel. Paused channels pass Mix_Playing
// too, which lets resumeEffect find them.
int SdlAudioPlayer::channelOf(unsigned handle) const {
    if (handle == 0) return -1;
    for (size_t c = 0; c < channels_.size(); ++c) {
        const ChannelUse& use = channels_[c];
        // A finished channel may have been reused by another effect; only its last owner counts.
        if (use.handle == handle && Mix_Playing(int(c)) && Mix_GetChunk(int(c)) == use.chunk->data)
            return int(c);
    }
    return -1;
}

void SdlAudioPlayer::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[size_t(channel)].gain));
}

void SdlAudioPlayer::stopEffect(unsigned handle) {
    if (int c = channelOf(handle); c >= 0) {
        Mix_HaltChannel(c);
        channels_[size_t(c)].handle = 0;
    }
}

void SdlAudioPlayer::pauseEffect(unsigned handle) {
    if (int c = channelOf(handle); c >= 0) Mix_Pause(c);
}

void SdlAudioPlayer::resumeEffect(unsigned handle) {
    if (int c = channelOf(handle); c >= 0) Mix_Resume(c);
}

void SdlAudioPlayer::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (auto& use : channels_) use.handle = 0;
}

void SdlAudioPlayer::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudioPlayer::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    for (size_t c = 0; c < channels_.size(); ++c) applyChannelVolume(int(c));
}

// Drops the loaded effect, stopping channels still playing it. Their records are reset before the
// erase, since channelOf follows the chunk pointer. A remembered failed load is forgotten too, so
// the next play reads the file again.
void SdlAudioPlayer::unloadEffect(const std::string& path) {
    auto found = chunks_.find(resolve(path));
    if (found == chunks_.end()) return;
    for (size_t c = 0; c < channels_.size(); ++c) {
        if (channels_[c].chunk == found->second.get()) {
            if (Mix_GetChunk(int(c)) == found->second->data) Mix_HaltChannel(int(c));
            channels_[c] = ChannelUse();
        }
    }
    chunks_.erase(found);
}

}  // namespace engine
