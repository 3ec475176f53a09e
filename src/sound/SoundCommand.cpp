/*
 * Makes blank queue entries; type 0 matches no command, so the setters must follow.
 */
#include "sound/SoundCommand.h"

SoundCommand* SoundCommand::create() {
    return engine::createObject<SoundCommand>();
}

bool SoundCommand::init() {
    soundId_ = -1;
    loop_ = false;
    fadeTime_ = 0;
    soundType_ = 0;
    cmdType_ = 0;
    timeout_ = 0;
    return true;
}
