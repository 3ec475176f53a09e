/*
 * Turns sound requests into delayed commands and carries them out against the audio player. The
 * public play, stop, pause and resume calls just append a SoundCommand; update() counts each one
 * down, runs the fade if it has one, then removes it and hands it to executeCmd(), which branches
 * on command type and then on sound type. Two records steer later commands: the id of the current
 * music, and a map from sound id to player handle for looping effects. Fading out and coming back
 * share one clock and one saved volume.
 */
#include "sound/SoundModel.h"

#include <cstdio>

#include "engine/Array.h"
#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "orbix/OXMap.h"

namespace {

SoundModel* sharedSoundModel = nullptr;

engine::AudioPlayer* audio() {
    return engine::AudioPlayer::getInstance();
}

}  // namespace

SoundModel* SoundModel::getInstance() {
    if (!sharedSoundModel) {
        sharedSoundModel = new SoundModel();
        sharedSoundModel->init();
    }
    return sharedSoundModel;
}

// Drops the reference held since new. A later getInstance() builds a fresh model with an empty
// queue and no current music.
void SoundModel::destroyInstance() {
    if (sharedSoundModel) sharedSoundModel->release();
    sharedSoundModel = nullptr;
}

SoundModel::SoundModel() = default;

SoundModel::~SoundModel() {
    // The map is a plain owned pointer, so it's deleted by hand; queue_ is a RefPtr and lets go by
    // itself.
    delete loopingEffects_;
}

bool SoundModel::init() {
    currentMusicId_ = -1;
    fadeElapsed_ = 0;
    fadeDuration_ = 0;
    savedVolume_ = NO_SAVED_VOLUME;
    resetLoopingEffects();
    queue_ = engine::Array::createWithCapacity(SOUND_QUEUE_CAPACITY);
    return queue_ != nullptr;
}

void SoundModel::addCmd(int soundId, int soundType, int cmdType, bool loop, float timeout) {
    addCmd(soundId, soundType, cmdType, loop, timeout, 0);
}

// Every request ends up here. Commands that need no particular sound pass -1 as the id. Delays run
// side by side, so a command with a short timeout can overtake one queued earlier with a longer
// timeout; those due in the same update run in queue order.
void SoundModel::addCmd(int soundId, int soundType, int cmdType, bool loop, float timeout, float fadeTime) {
    SoundCommand* cmd = SoundCommand::create();
    cmd->setSoundId(soundId);
    cmd->setSoundType(soundType);
    cmd->setCmdType(cmdType);
    cmd->setLoop(loop);
    cmd->setTimeout(timeout);
    cmd->setFadeTime(fadeTime);
    queue_->addObject(cmd);
}

// The fade applies to the music already playing: it is lowered over fadeTime first, and only then
// does the new piece start.
void SoundModel::playBackgroundMusic(int soundId, bool loop, float timeout, float fadeTime) {
    addCmd(soundId, SOUND_TYPE_MUSIC, SOUND_CMD_PLAY, loop, timeout, fadeTime);
}

void SoundModel::playEffect(int soundId, bool loop, float timeout) {
    addCmd(soundId, SOUND_TYPE_EFFECT, SOUND_CMD_PLAY, loop, timeout, 0);
}

void SoundModel::stopBackgroundMusic(float timeout, bool fade) {
    // The same number goes into a different slot. stopBackgroundMusic(2, true) queues timeout 0
    // and fade time 2, so the volume starts to drop on the next update; with false it queues
    // timeout 2 and fade time 0, so the music plays on for 2 s and then stops.
    if (fade)
        addCmd(-1, SOUND_TYPE_MUSIC, SOUND_CMD_STOP, false, 0, timeout);
    else
        addCmd(-1, SOUND_TYPE_MUSIC, SOUND_CMD_STOP, false, timeout, 0);
}

void SoundModel::stopEffect(int soundId, float timeout) {
    addCmd(soundId, SOUND_TYPE_EFFECT, SOUND_CMD_STOP, false, timeout);
}

void SoundModel::stopAllEffects(float timeout) {
    addCmd(-1, SOUND_TYPE_ALL_EFFECTS, SOUND_CMD_STOP, false, timeout);
}

void SoundModel::stopAllSounds(float timeout) {
    addCmd(-1, SOUND_TYPE_ALL, SOUND_CMD_STOP, false, timeout);
}

void SoundModel::pauseBackgroundMusic(float timeout) {
    addCmd(-1, SOUND_TYPE_MUSIC, SOUND_CMD_PAUSE, false, timeout);
}

void SoundModel::pauseEffect(int soundId, float timeout) {
    addCmd(soundId, SOUND_TYPE_EFFECT, SOUND_CMD_PAUSE, false, timeout);
}

void SoundModel::pauseAllEffects(float timeout) {
    addCmd(-1, SOUND_TYPE_ALL_EFFECTS, SOUND_CMD_PAUSE, false, timeout);
}

void SoundModel::pauseAllSounds(float timeout) {
    addCmd(-1, SOUND_TYPE_ALL, SOUND_CMD_PAUSE, false, timeout);
}

void SoundModel::resumeBackgroundMusic(float timeout) {
    addCmd(-1, SOUND_TYPE_MUSIC, SOUND_CMD_RESUME, false, timeout);
}

void SoundModel::resumeEffect(int soundId, float timeout) {
    addCmd(soundId, SOUND_TYPE_EFFECT, SOUND_CMD_RESUME, false, timeout);
}

void SoundModel::resumeAllEffects(float timeout) {
    addCmd(-1, SOUND_TYPE_ALL_EFFECTS, SOUND_CMD_RESUME, false, timeout);
}

void SoundModel::resumeAllSounds(float timeout) {
    addCmd(-1, SOUND_TYPE_ALL, SOUND_CMD_RESUME, false, timeout);
}

float SoundModel::getEffectsVolume() const {
    return audio()->getEffectsVolume();
}

float SoundModel::getBackgroundMusicVolume() const {
    return audio()->getBackgroundMusicVolume();
}

void SoundModel::setEffectsVolume(float volume) {
    audio()->setEffectsVolume(volume);
}

void SoundModel::setBackgroundMusicVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}

std::string SoundModel::getSoundFilePath(int soundId) {
    // The longest int takes 11 characters, so the text needs at most 12 + 11 + 4 and its end mark,
    // 28 bytes.
    char name[64];
    std::snprintf(name, sizeof name, "sound/sound-%d.%s", soundId, "mp3");
    return name;
}

// Counts commands still waiting and also one whose fade is under way, since it leaves the queue
// only when it runs.
size_t SoundModel::getQueueLength() const {
    return queue_->count();
}

void SoundModel::update(float dt) {
    bool fadingOut = false;
    // Executing a command never queues another, but read the length afresh all the same.
    for (size_t i = 0; i < queue_->count();) {
        // i moves on only when a command stays queued. Removing one shifts the next into the same
        // place, and stepping as well would skip it for this frame.
        auto* cmd = queue_->getObjectAtIndex<SoundCommand>(i);
        float remaining = cmd->getTimeout() - dt;
        // Frame times summed in floats leave crumbs: 0.5 s counted down in tenths ends at about
        // 1e-8, not 0. Less than a millisecond left is no time to wait another whole frame for.
        if (remaining <= TIMEOUT_CRUMB) remaining = 0;
        // A fading command keeps a timeout of 0, so each later frame brings it straight back to
        // the fade step below.
        cmd->setTimeout(remaining);
        if (remaining > 0) {
            ++i;
            continue;
        }
        if (cmd->getFadeTime() > 0) {
            fadeElapsed_ += dt;
            fadeDuration_ = cmd->getFadeTime();
            // Saved only when no fade or recovery is under way. Otherwise an already lowered
            // volume would be taken for the one to return to.
            if (savedVolume_ == NO_SAVED_VOLUME) savedVolume_ = audio()->getBackgroundMusicVolume();
            // The volume falls by 1 / fadeDuration_ per second. From 1.0 with a 2 s fade and
            // frames of 0.5 s it goes 0.75, 0.5, 0.25; the fourth frame reaches 0, which isn't
            // set, and the command runs instead.
            const float volume = savedVolume_ - fadeElapsed_ / fadeDuration_;
            if (volume > 0) {
                audio()->setBackgroundMusicVolume(volume);
                fadingOut = true;
                ++i;
                continue;
            }
            // The way back uses the same clock and must start it from zero.
            fadeElapsed_ = 0;
        }
        // Taking the command out of the queue drops the queue's reference; this one keeps it alive
        // until executeCmd() is done.
        engine::RefPtr<SoundCommand> keep(cmd);
        queue_->removeObjectAtIndex(i);
        executeCmd(cmd);
    }

    // Recovery begins in the very update that ends the fade. Continuing the example above, the
    // volume goes from 0.25 to 0.25 + 0.5 / 2 = 0.5, then to 0.5 + 1.0 / 2 = 1.0, and the saved
    // value is cleared. fadeDuration_ can't be zero here, because a volume is saved only after a
    // positive fade time was stored.
    if (savedVolume_ != NO_SAVED_VOLUME && !fadingOut) {
        // The step grows with the elapsed time, so the music comes back faster and faster.
        fadeElapsed_ += dt;
        const float volume = audio()->getBackgroundMusicVolume() + fadeElapsed_ / fadeDuration_;
        if (volume >= savedVolume_) {
            audio()->setBackgroundMusicVolume(savedVolume_);
            savedVolume_ = NO_SAVED_VOLUME;
            // The next fade-out must start from the beginning, not part-way through.
            fadeElapsed_ = 0;
        } else {
            audio()->setBackgroundMusicVolume(volume);
        }
    }
}

void SoundModel::executeCmd(SoundCommand* cmd) {
    switch (cmd->getCmdType()) {
        case SOUND_CMD_PLAY:
            executePlay(cmd);
            break;
        case SOUND_CMD_STOP:
            executeStop(cmd);
            break;
        case SOUND_CMD_PAUSE:
            executePause(cmd);
            break;
        case SOUND_CMD_RESUME:
            executeResume(cmd);
            break;
        // An unknown type does nothing, and the command is gone from the queue already.
        default:
            break;
    }
}

std::string SoundModel::resolveSoundFile(int soundId) const {
    const std::string name = getSoundFilePath(soundId);
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) engine::log("SoundModel: no sound file %s", name.c_str());
    return path;
}

void SoundModel::executePlay(SoundCommand* cmd) {
    const int id = cmd->getSoundId();
    if (cmd->getSoundType() == SOUND_TYPE_MUSIC) {
        // Asking for the current music again changes nothing, so it doesn't start over. Stopping
        // clears the id, which lets the same piece be played anew.
        if (currentMusicId_ == id) return;
        const std::string path = resolveSoundFile(id);
        if (path.empty()) return;
        audio()->playBackgroundMusic(path, cmd->isLoop());
        // Set only once the file was found; a missing one leaves the old music and its id in
        // place.
        currentMusicId_ = id;
    } else if (cmd->getSoundType() == SOUND_TYPE_EFFECT) {
        // The map holds one handle per id, so a sound that is already looping isn't started a
        // second time, not even as a one-shot.
        if (isEffectLooping(id)) return;
        const std::string path = resolveSoundFile(id);
        if (path.empty()) return;
        const unsigned handle = audio()->playEffect(path, cmd->isLoop(), 1.0f, 0.0f, 1.0f);
        // One-shots are not recorded, so stopping, pausing or resuming them by id has no effect. A
        // handle of 0 isn't recorded either.
        if (cmd->isLoop() && handle != 0) recordLoopingEffect(id, handle);
    }
}

void SoundModel::executeStop(SoundCommand* cmd) {
    switch (cmd->getSoundType()) {
        case SOUND_TYPE_MUSIC:
            audio()->stopBackgroundMusic(true);
            currentMusicId_ = -1;
            break;
        case SOUND_TYPE_EFFECT:
            if (isEffectLooping(cmd->getSoundId())) {
                // The map stores handles as int; casting back gives the player the unsigned value
                // it handed out.
                audio()->stopEffect(static_cast<unsigned>(loopingEffects_->get(cmd->getSoundId())));
                forgetLoopingEffect(cmd->getSoundId());
            }
            break;
        case SOUND_TYPE_ALL_EFFECTS:
            audio()->stopAllEffects();
            // The records must go along with the sounds, or executePlay() would take these ids for
            // still looping and refuse to start them.
            resetLoopingEffects();
            break;
        case SOUND_TYPE_ALL:
            audio()->stopBackgroundMusic(false);
            audio()->stopAllEffects();
            currentMusicId_ = -1;
            resetLoopingEffects();
            break;
        default:
            break;
    }
}

// Leaves the music id and the handles alone, so that a later resume by id still finds its effect.
void SoundModel::executePause(SoundCommand* cmd) {
    switch (cmd->getSoundType()) {
        case SOUND_TYPE_MUSIC:
            audio()->pauseBackgroundMusic();
            break;
        case SOUND_TYPE_EFFECT:
            if (isEffectLooping(cmd->getSoundId()))
                audio()->pauseEffect(static_cast<unsigned>(loopingEffects_->get(cmd->getSoundId())));
            break;
        case SOUND_TYPE_ALL_EFFECTS:
            audio()->pauseAllEffects();
            break;
        case SOUND_TYPE_ALL:
            audio()->pauseBackgroundMusic();
            audio()->pauseAllEffects();
            break;
        default:
            break;
    }
}

void SoundModel::executeResume(SoundCommand* cmd) {
    switch (cmd->getSoundType()) {
        case SOUND_TYPE_MUSIC:
            audio()->resumeBackgroundMusic();
            break;
        case SOUND_TYPE_EFFECT:
            if (isEffectLooping(cmd->getSoundId()))
                audio()->resumeEffect(static_cast<unsigned>(loopingEffects_->get(cmd->getSoundId())));
            break;
        case SOUND_TYPE_ALL_EFFECTS:
            audio()->resumeAllEffects();
            break;
        case SOUND_TYPE_ALL:
            audio()->resumeBackgroundMusic();
            audio()->resumeAllEffects();
            break;
        default:
            break;
    }
}

bool SoundModel::isEffectLooping(int soundId) const {
    return loopingEffects_ && loopingEffects_->containsKey(soundId);
}

int SoundModel::getLoopingEffectCount() const {
    return loopingEffects_ ? loopingEffects_->getCount() : 0;
}

void SoundModel::recordLoopingEffect(int soundId, unsigned handle) {
    // A full map keeps what it has: the new loop goes on playing, but only "stop all" reaches it.
    if (!loopingEffects_ || !loopingEffects_->put(soundId, static_cast<int>(handle)))
        engine::log("SoundModel: %d looping effects already; sound %d cannot be stopped by id",
                    SOUND_LOOPING_EFFECTS_CAPACITY, soundId);
}

void SoundModel::forgetLoopingEffect(int soundId) {
    if (loopingEffects_) loopingEffects_->remove(soundId);
}

// Only forgets the handles and stops no sound itself. The first call comes from init() with a null
// pointer, which delete accepts.
void SoundModel::resetLoopingEffects() {
    delete loopingEffects_;
    loopingEffects_ = orbix::OXMap<int, int>::create(SOUND_LOOPING_EFFECTS_CAPACITY);
}
