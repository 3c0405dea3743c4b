/*
 * Plays music and clicks on headless audio, whose channels show path and volume and whose `played`
 * list shows what was started. The music tests load a piece, run a counted number of frames and
 * read the volumes, so a fade is checked to the frame. The last test presses the sound switch and
 * reads its pictures and its saved file.
 */
#include <gmock/gmock.h>

#include "frame/sound_switch.h"
#include "support/test_world.h"

namespace dashlings::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kDesert = "sound/desert.wav";
constexpr const char* kGarden = "sound/garden.wav";

class MusicTest : public ::testing::Test {
protected:
    void start(const char* piece, int frames) {
        bgm.load(piece);
        bgm.play(frames);
    }

    /// -1 when the piece is on no channel.
    float volumeOf(const std::string& piece) {
        // Two pieces hold channels during a cross-fade, so the channel is found by its path. A
        // silent piece that still holds one gives 0, not -1.
        const auto channel = std::ranges::find(audio.channels, piece, &HeadlessAudio::ChannelState::path);
        return channel == audio.channels.end() ? -1 : channel->volume;
    }

    SteppedClock clock;
    // The order of these members matters: the device takes the clock, and the player takes the
    // device's engine.
    HeadlessDevice device{clock};
    HeadlessAudio& audio = device.platform.audio();
    MusicPlayer bgm{device.engine};
};

TEST_F(MusicTest, ACrossFadeTakesOneStepMoreThanItsFramesAndThenDropsTheOldPiece) {
    start(kDesert, 0);
    EXPECT_EQ(volumeOf(kDesert), 1);
    start(kGarden, 100);
    EXPECT_EQ(volumeOf(kGarden), 0);
    // 26 frames make 25 steps of the 100, hence 0.25. After 26 + 74 = 100 frames one step is still
    // to come.
    device.runFrames(26);
    EXPECT_FLOAT_EQ(volumeOf(kDesert), 0.75f);
    EXPECT_FLOAT_EQ(volumeOf(kGarden), 0.25f);
    device.runFrames(74);
    EXPECT_TRUE(bgm.isFade());
    device.runFrames();
    EXPECT_FALSE(bgm.isFade());
    EXPECT_EQ(volumeOf(kDesert), -1);
    EXPECT_EQ(volumeOf(kGarden), 1);
}

TEST_F(MusicTest, AStoppedPiecePlaysOnInSilenceAndComesBackWithoutRestarting) {
    start(kDesert, 30);
    bgm.stop(10);
    EXPECT_EQ(volumeOf(kDesert), 1) << "The fade-in was not finished first";
    device.runFrames(11);
    EXPECT_EQ(volumeOf(kDesert), 0);
    EXPECT_TRUE(bgm.isPlay());

    bgm.play();
    // Without a number `play` fades over 100 frames: 51 frames make 50 steps, so 0.5.
    device.runFrames(51);
    EXPECT_FLOAT_EQ(volumeOf(kDesert), 0.5f);
    EXPECT_THAT(audio.played, ElementsAre(kDesert));
}

TEST_F(MusicTest, FreeEndsEverythingEvenWhileSwitchedOffAndLeavesTheChannelToOthers) {
    start(kDesert, 0);
    bgm.system = false;
    start(kGarden, 0);
    bgm.stop(10);
    bgm.free();
    EXPECT_FALSE(bgm.isPlay());
    EXPECT_THAT(audio.played, ElementsAre(kDesert));

    EXPECT_EQ(SoundPlayer(audio).play("sound/click.wav", Audio::kForever), 0);
    // Longer than the `stop(10)` above: a fade left running would have pulled the click's volume
    // down by now.
    device.runFrames(12);
    EXPECT_EQ(volumeOf("sound/click.wav"), 1);
}

TEST_F(MusicTest, WithoutAPieceOrAFreeChannelNothingSounds) {
    bgm.play(2);
    device.runFrames(3);
    for (auto& channel : audio.channels) channel = {"busy", Audio::kForever};
    start(kDesert, 0);
    EXPECT_FALSE(SoundPlayer(audio).play("sound/click.wav"));
    EXPECT_TRUE(audio.played.empty());
}

TEST(SoundSwitchTest, SwitchesBothPlayersClicksOnlyWhenOnAndSavesAtTheEnd) {
    TestWorld world;
    GameDevice& device = world.addDevice();
    world.open(device, ScreenId::Home);
    const std::string& file = device.platform.files().documents["option.txt"];
    {
        // The block ends the switch's life, and that is what writes the file: inside it the text
        // still says true.
        Master& gm = device.gm();
        SoundSwitch sound(gm.bt, gm.se, gm.bgm, gm.save_data, gm.camera);
        EXPECT_EQ(device.gm().bt.check({TouchPhase::Ended, {479, 319}}), SoundSwitch::kButtonId);
        EXPECT_FALSE(device.shows("image/menu/menu_se_off.png"));
        // The presses go off, on, off. The second one alone turns the sound on, so there is one
        // click.
        for (int press = 0; press < 3; ++press) sound.toggle();
        EXPECT_THAT(device.platform.audio().played, ElementsAre("sound/click.wav"));
        EXPECT_FALSE(device.gm().bgm.system);
        EXPECT_TRUE(device.shows("image/menu/menu_se_off.png"));
        EXPECT_FALSE(device.shows("image/menu/menu_se_on.png"));
        EXPECT_THAT(file, HasSubstr("true"));
    }
    EXPECT_EQ(file, R"({"bgm_flg":false,"se_flg":false})");
}

}  // namespace
}  // namespace dashlings::test
