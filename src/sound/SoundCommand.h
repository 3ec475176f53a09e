#pragma once

#include "engine/Ref.h"

// What a queued sound command does.
constexpr int SOUND_CMD_PLAY = 1;
constexpr int SOUND_CMD_STOP = 2;
constexpr int SOUND_CMD_PAUSE = 3;
constexpr int SOUND_CMD_RESUME = 4;

// What it does it to.
constexpr int SOUND_TYPE_MUSIC = 1;
constexpr int SOUND_TYPE_EFFECT = 2;
constexpr int SOUND_TYPE_ALL_EFFECTS = 3;
constexpr int SOUND_TYPE_ALL = 4;

// One entry of the sound queue: run after timeout seconds, lowering the music over fadeTime
// seconds first when fadeTime is above zero.
class SoundCommand : public engine::Ref {
public:
    static SoundCommand* create();

    virtual int getSoundId() const { return soundId_; }
    virtual void setSoundId(int id) { soundId_ = id; }
    virtual bool isLoop() const { return loop_; }
    virtual void setLoop(bool loop) { loop_ = loop; }
    virtual float getFadeTime() const { return fadeTime_; }
    virtual void setFadeTime(float seconds) { fadeTime_ = seconds; }
    virtual int getSoundType() const { return soundType_; }
    virtual void setSoundType(int type) { soundType_ = type; }
    virtual int getCmdType() const { return cmdType_; }
    virtual void setCmdType(int type) { cmdType_ = type; }
    virtual float getTimeout() const { return timeout_; }
    virtual void setTimeout(float seconds) { timeout_ = seconds; }

    virtual bool init();

private:
    int soundId_ = -1;
    bool loop_ = false;
    float fadeTime_ = 0;
    int soundType_ = 0;
    int cmdType_ = 0;
    float timeout_ = 0;
};
