/*
 * Checks the SDL audio player against a real sound file, and the recording player against its
 * written journal. The SDL tests write a generated WAV into a temporary folder, open a player, and
 * look only at handles, playing state, volumes and log lines, since the sound itself cannot be
 * checked. They are skipped where no player can be created. The recording player needs neither a
 * device nor files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "VisualFixture.h"
#include "engine/Log.h"
#include "engine/SdlAudioPlayer.h"

using namespace engine;

namespace {

// A quarter second of a quiet square wave, 16-bit mono PCM.
std::string wave() {
    // Integer division gives 5512 samples, so 11024 bytes of data.
    const uint32_t rate = 22050, samples = rate / 4;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // The sign changes after 50 samples, so one period is 100 samples, or about 220 Hz at this
        // rate.
        int16_t v = (i / 50) % 2 ? 2000 : -2000;
        data.append(reinterpret_cast<const char*>(&v), 2);
    }
    // Numbers are copied as they lie in memory, which is the order WAV expects when the machine is
    // little-endian.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts everything after its own field: 36 header bytes plus the data, here
    // 11060. The byte rate is rate * 2 because one mono sample takes two bytes.
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

class AudioSdlPlayerTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        testenv::writeFile(dir_.file("beep.wav"), wave());
        player_ = SdlAudioPlayer::create();
        // A skip in SetUp also skips the test body, so the tests may use player_ without a null
        // check.
        if (!player_) GTEST_SKIP() << "no audio device, even the dummy one";
    }
    // Declared before player_ and so destroyed after it: the player is gone before the folder
    // holding its file.
    testenv::TempDir dir_;
    std::unique_ptr<SdlAudioPlayer> player_;
};

// Both effects loop, so neither can run out before it is paused and stopped. Zero is the value for
// failure, so real handles must differ from it and from each other. A repeated stop and a stop of
// a made-up number must pass quietly.
TEST_F(AudioSdlPlayerTest, EffectsGiveHandlesThatStopOnce) {
    unsigned a = player_->playEffect(dir_.file("beep.wav"), true, 1.0f, -1.0f, 0.5f);
    unsigned b = player_->playEffect(dir_.file("beep.wav"), true, 2.0f, 1.0f, 1.0f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    player_->pauseEffect(a);
    player_->resumeEffect(a);
    player_->stopEffect(a);
    player_->stopEffect(a);
    player_->stopEffect(12345);
    player_->pauseAllEffects();
    player_->resumeAllEffects();
    player_->stopAllEffects();
}

// Both calls fail with handle 0, but the file is reported once, so an effect asked for again and
// again does not fill the log.
TEST_F(AudioSdlPlayerTest, MissingEffectGivesNoHandleAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(player_->playEffect(dir_.file("gone.wav"), false, 1, 0, 1), 0u);
    EXPECT_EQ(player_->playEffect(dir_.file("gone.wav"), false, 1, 0, 1), 0u);
    EXPECT_EQ(log.count("gone.wav"), 1u);
}

TEST_F(AudioSdlPlayerTest, MusicPlaysStopsAndKeepsVolumesInRange) {
    player_->playBackgroundMusic(dir_.file("beep.wav"), true);
    EXPECT_TRUE(player_->isBackgroundMusicPlaying());
    player_->pauseBackgroundMusic();
    player_->resumeBackgroundMusic();
    // Music stopped without release and music stopped with it both end as not playing, and the
    // same file can be started again after the first kind.
    player_->stopBackgroundMusic(false);
    EXPECT_FALSE(player_->isBackgroundMusicPlaying());
    player_->playBackgroundMusic(dir_.file("beep.wav"), false);
    EXPECT_TRUE(player_->isBackgroundMusicPlaying());
    player_->stopBackgroundMusic(true);
    EXPECT_FALSE(player_->isBackgroundMusicPlaying());

    LogCapture log;
    player_->playBackgroundMusic(dir_.file("gone.mp3"), true);
    EXPECT_FALSE(player_->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("gone.mp3"));

    // Volumes are held within 0 to 1, so 1.5 reads back as 1 and -0.5 as 0.
    player_->setBackgroundMusicVolume(1.5f);
    player_->setEffectsVolume(-0.5f);
    EXPECT_EQ(player_->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(player_->getEffectsVolume(), 0.0f);
    player_->setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(player_->getBackgroundMusicVolume(), 0.25f);
    // A volume worked out from a slider of no width is silence, not a value that poisons fades.
    player_->setBackgroundMusicVolume(std::nanf(""));
    player_->setEffectsVolume(std::nanf(""));
    EXPECT_EQ(player_->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(player_->getEffectsVolume(), 0.0f);
    SilentAudioPlayer silent;
    silent.setBackgroundMusicVolume(std::nanf(""));
    silent.setEffectsVolume(std::nanf(""));
    EXPECT_EQ(silent.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(silent.getEffectsVolume(), 0.0f);
}

// The journal keeps the order of the calls and spells the flags out as words. The first effect
// gets handle 1, which then shows up in the stop line, and the volume history holds the one value
// that was set.
TEST(AudioRecordingPlayerTest, WritesDownEveryCall) {
    RecordingAudioPlayer player;
    player.playBackgroundMusic("/res/sound-1.mp3", true);
    unsigned handle = player.playEffect("/res/x.mp3", false, 1, 0, 1);
    player.stopEffect(handle);
    player.setBackgroundMusicVolume(0.5f);
    player.stopBackgroundMusic(true);
    const std::vector<std::string> expected = {"playBackgroundMusic /res/sound-1.mp3 loop",
                                               "playEffect /res/x.mp3 once 1 0 1 -> 1", "stopEffect 1",
                                               "setBackgroundMusicVolume 0.5", "stopBackgroundMusic release"};
    EXPECT_EQ(player.calls(), expected);
    EXPECT_EQ(player.musicVolumeHistory(), std::vector<float>{0.5f});
}

}  // namespace
