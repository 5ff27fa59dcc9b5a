/*
 * Checks how audio sources turn clips into playing time, a record of plays and voices on an
 * output. Whether a source is playing follows from game time and the clip's length, so no sound
 * device is needed and a test moves time on with runFor. A clip that cannot be loaded is passed on
 * as an empty optional and stays silent. For the output, a recording class stands in and keeps the
 * voices that are sounding at the moment.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using PlayRecord = engine::AudioSource::PlayRecord;

class AudioTest : public ::testing::Test {
protected:
    // The files hold only four letters and no sound. That is enough, because loading a clip here
    // depends on the file being there and its length is set separately.
    AudioTest() {
        test.writeAsset("Sound/boom.wav", "RIFF");
        test.writeAsset("Sound/laser.wav", "RIFF");
    }

    // Loads a clip and overrides its length. For a missing file it returns the empty optional
    // unchanged, so tests can hand that straight to a source.
    std::optional<AudioClip> clip(const char* path, double length = AudioClip::kDefaultLength) {
        auto found = AudioClip::load(game.resources(), path);
        if (found) found->length = length;
        return found;
    }

    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    engine::GameObject& music = game.createObject("MusicManager");
};

// A path works with or without its extension, and the clip keeps it as it was given. A folder is
// not a clip. Each failed load names its path in the log.
TEST_F(AudioTest, AClipExistsWhenItsResourceDoes) {
    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"Sound/boom", true}, {"Sound/boom.wav", true}, {"Sound/none", false}, {"Sound", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        const auto found = AudioClip::load(game.resources(), c.path);
        ASSERT_EQ(found.has_value(), c.found);
        if (found) {
            EXPECT_EQ(found->path, c.path);
            EXPECT_EQ(found->length, AudioClip::kDefaultLength);
        }
        EXPECT_EQ(log.contains(std::string("no audio clip ") + c.path), !c.found);
    }
}

// Follows a one-shot, a plain clip and a loop in turn. The 2.5 s clip is still playing at 2.4 s
// and has ended at 2.5 s, while the loop goes on after 10 s until it is stopped.
TEST_F(AudioTest, IsPlayingFollowsGameTimeAndTheClipLength) {
    auto& source = music.addComponent<AudioSource>();
    source.playOneShot(clip("Sound/boom"));
    game.runFor(0.5);
    EXPECT_TRUE(source.isPlaying());
    game.runFor(0.5);
    EXPECT_FALSE(source.isPlaying());  // 1 s by default

    source.setClip(clip("Sound/laser", 2.5));
    source.play();
    game.runFor(2.4);
    EXPECT_TRUE(source.isPlaying());
    game.runFor(0.1);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.play();
    game.runFor(10.0);
    EXPECT_TRUE(source.isPlaying());
    source.playOneShot(clip("Sound/boom"));
    source.stop();  // the loop and the one-shot
    EXPECT_FALSE(source.isPlaying());
}

// Both ways of playing accept an empty clip. Neither adds to the record, and even with loop set
// the source does not count as playing.
TEST_F(AudioTest, AMissingClipIsSilence) {
    auto& source = music.addComponent<AudioSource>();
    source.playOneShot(clip("Sound/none"));
    source.setClip(clip("Sound/none"));
    source.loop = true;
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.played().empty());
}

TEST_F(AudioTest, RecordsWhatWasPlayed) {
    auto& source = music.addComponent<AudioSource>();
    source.volume = 0.5f;
    source.playOneShot(clip("Sound/boom"), 0.5f);
    game.runFor(1.0);
    source.setClip(clip("Sound/laser"));
    source.loop = true;
    source.play();

    ASSERT_EQ(source.played().size(), 2u);
    // The recorded volume is the source's volume times that of the call: 0.5 times 0.5 gives 0.25.
    EXPECT_EQ(source.played()[0], (PlayRecord{0.0, "Sound/boom", false, true, 0.25f}));
    EXPECT_NEAR(source.played()[1].time, 1.0, 1e-9);
    EXPECT_EQ(source.played()[1].clip, "Sound/laser");
    EXPECT_TRUE(source.played()[1].loop);
    EXPECT_FALSE(source.played()[1].oneShot);
}

TEST_F(AudioTest, APoolOfFiveIsBusyUntilItsFirstClipEnds) {
    std::array<AudioSource*, 5> pool{};
    for (auto*& source : pool) source = &music.addComponent<AudioSource>();
    // Returns the first source that is not playing, or null when all are busy.
    const auto idle = [&]() -> AudioSource* {
        for (auto* source : pool)
            if (!source->isPlaying()) return source;
        return nullptr;
    };
    for (int i = 0; i < 5; ++i) {
        AudioSource* source = idle();
        ASSERT_NE(source, nullptr);
        // The lengths rise from 1 s to 5 s, so the sources become free one at a time, in pool
        // order.
        source->setClip(clip("Sound/laser", 1.0 + i));
        source->play();
    }
    game.runFor(0.5);
    EXPECT_EQ(idle(), nullptr);
    game.runFor(0.5);
    EXPECT_EQ(idle(), pool[0]);  // its 1 s clip has ended
    // The source keeps its clip, so playing again makes it busy for another second. Stopping the
    // fourth source, whose clip would run for 4 s, then leaves it as the only free one.
    pool[0]->play();
    pool[3]->stop();
    EXPECT_EQ(idle(), pool[3]);
}

}  // namespace

// An output that keeps what plays, as a device would.
class RecordingOutput : public engine::AudioOutput {
public:
    struct Sound {
        std::string clip;
        float volume;
        bool loop;
    };
    // The map belongs to the test, because the output itself is handed over to the engine. It must
    // therefore outlive this output.
    std::map<Voice, Sound>& playing;
    explicit RecordingOutput(std::map<Voice, Sound>& into) : playing(into) {}
    Voice play(const AudioClip& clip, float volume, bool loop) override {
        playing[next] = {clip.path, volume, loop};
        return next++;
    }
    void stop(Voice voice) override { playing.erase(voice); }
    // Voice numbers only rise, so the first map entry is the oldest voice still playing and the
    // last is the newest.
    Voice next = 1;
};

// Follows voices through the output: a loop and a one-shot sound together, a replay replaces only
// the loop's voice, and stop ends both. Destroying the object must also silence its source.
TEST_F(AudioTest, TheOutputPlaysWhatTheSourcesPlayUntilTheyStopOrGo) {
    std::map<engine::AudioOutput::Voice, RecordingOutput::Sound> playing;
    game.setAudioOutput(std::make_unique<RecordingOutput>(playing));
    auto& source = music.addComponent<AudioSource>();
    source.volume = 0.5f;
    source.loop = true;
    source.setClip(clip("Sound/laser"));
    source.play();
    source.playOneShot(clip("Sound/boom"), 0.5f);
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_TRUE(playing.begin()->second.loop);
    EXPECT_EQ(playing.rbegin()->second.clip, "Sound/boom");
    EXPECT_FLOAT_EQ(playing.rbegin()->second.volume, 0.25f);

    source.play();  // from the start: the old voice ends
    // Still two: the one-shot goes on, and the loop has a new voice in place of its old one.
    EXPECT_EQ(playing.size(), 2u);
    source.stop();
    EXPECT_TRUE(playing.empty());

    source.play();
    music.destroy();
    // The voice is expected to be gone after the tick that follows destroy, not straight after the
    // call.
    game.tick(engine::Engine::kHeadlessStep);
    EXPECT_TRUE(playing.empty());
    // The engine belongs to the fixture and lives longer than the local map, so the recording
    // output must be replaced before the map goes out of scope.
    game.setAudioOutput(std::make_unique<engine::SilentAudioOutput>());
}

// The clip is loaded anew each time and comes back empty each time, but the log gets a single line
// for the path.
TEST_F(AudioTest, AMissingClipIsReportedOnceNotAtEveryPlay) {
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(clip("Sound/none"));
    EXPECT_EQ(log.count("no audio clip Sound/none"), 1);
}
