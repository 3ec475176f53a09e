#pragma once

#include <functional>
#include <memory>
#include <string>

#include "speech/SpeechOutput.h"

// The game's voice, for players who cannot read the screen: the screens say what takes the focus,
// what a pop-up says and what the player is told, and this passes it on to the output while the
// player has speech on. The output is made and opened on the first text said with speech on;
// when it cannot be opened that is logged once, the player is told once (see
// takeUnavailableNotice), and the game carries on silent.
class Speech {
public:
    using Maker = std::function<std::unique_ptr<SpeechOutput>()>;

    static Speech* getInstance();
    static void destroyInstance();

    // What makes the output: by default the desktop's speech service, or the page's live region in
    // the browser. Tests put a recording one in. Kept across destroyInstance.
    static void setMaker(Maker maker);
    // The output the platform has.
    static std::unique_ptr<SpeechOutput> makePlatformOutput();

    void setEnabled(bool on) { enabled_ = on; }
    // On (1) or off (0) for this run whatever the settings say (the command line's --speech); -1
    // for none. The player's choice on the settings board ends it.
    void setForced(int state) { forced_ = state; }
    int getForced() const { return forced_; }
    bool isEnabled() const { return enabled_; }
    void setReadAloud(bool on);
    // The language of the texts (a code, "de"); passed on when it changes.
    void setLanguage(const std::string& code);

    // Makes and opens the output now, if speech is on and that has not been tried; false when
    // there is none.
    bool prepare() { return enabled_ && ready(); }
    // Says the text while speech is on; interrupt cuts off what is still being said.
    void say(const std::string& text, bool interrupt = false);

    // The output could not be opened: nothing will be said this run.
    bool isUnavailable() const { return unavailable_; }
    // True once, the first time it is asked after the output could not be opened.
    bool takeUnavailableNotice();
    // The player switched speech on again: the next text tries the output once more (and the
    // player is told again if it still cannot be had).
    void retry() { unavailable_ = false; }

    // The last text given to the output.
    const std::string& getLastSaid() const { return lastSaid_; }

private:
    Speech() = default;
    bool ready();

    std::unique_ptr<SpeechOutput> output_;
    bool enabled_ = false;
    int forced_ = -1;
    bool readAloud_ = false;
    bool unavailable_ = false;
    bool noticePending_ = false;
    std::string language_;
    std::string lastSaid_;
};
