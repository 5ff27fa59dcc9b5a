/*
 * Checks the sound manager against recorded plays instead of real audio. Music has one source,
 * one-shots another, and a pool of five serves sounds that loop, run for a set time or need a
 * source of their own. Each scene creates its own engine, clips and manager, and the tests then
 * move the engine's time on to see which sources are still playing. Several calls are static and
 * reach the manager that was created last, so the scene has to exist before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/GameContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"
#include "ui/MusicManager.h"

namespace {

using testing_support::TestEngine;

constexpr const char* kShot = "Sound/shot";  // clips are 1 s long
constexpr const char* kHum = "Sound/hum";

struct SoundScene {
    TestEngine test;
    MusicManager* music = nullptr;

    SoundScene() {
        // The clip files must exist before they are asked for; a missing one is reported and not
        // played.
        for (const char* clip : {kShot, kHum, "Music/menu", "Music/battle"})
            test.writeAsset(std::string(clip) + ".wav", "RIFF");
        music = &test.engine().createObject("MusicManager").addComponent<MusicManager>();
    }
    // Counts only the pool, so music and the one-shot source never add to it.
    int Busy() const {
        int busy = 0;
        for (const engine::AudioSource* source : music->pool()) busy += source->isPlaying();
        return busy;
    }
};

TEST(MusicManager, PooledSoundsTakeTheFirstFreeSourceAndNoneWhenAllFiveAreBusy) {
    SoundScene s;
    for (size_t i = 0; i < MusicManager::kPoolSize; ++i) {
        // Odd places get loops and even ones get one-shots, so places 1 and 3 loop while 0, 2 and
        // 4 end with their clips.
        engine::AudioSource* source = i % 2 ? s.music->PlaySoundLoop(kHum) : s.music->PlaySoundA(kShot);
        EXPECT_EQ(source, s.music->pool()[i]);
    }
    EXPECT_EQ(s.music->PlaySoundA(kShot), nullptr);
    EXPECT_EQ(s.music->PlaySoundLoop(kHum), nullptr);
    s.music->PlaySoundByTime(kHum, 3);  // all busy: nothing
    s.test.engine().runFor(1.0);
    // The one-shots are over; the loops go on until stopped.
    EXPECT_EQ(s.Busy(), 2);
    // Place 0 is the first free one after a second. It is then taken, so once place 1 is stopped
    // the next loop goes there, ahead of the free places 2 and 4.
    EXPECT_EQ(s.music->PlaySoundA(kShot), s.music->pool()[0]);
    s.music->pool()[1]->stop();
    EXPECT_EQ(s.music->PlaySoundLoop(kHum), s.music->pool()[1]);
    s.test.engine().runFor(1.0);
    EXPECT_TRUE(s.music->pool()[1]->isPlaying());
    EXPECT_EQ(s.music->pool()[1]->played().back().loop, true);
    EXPECT_FALSE(s.music->pool()[0]->isPlaying());
}

TEST(MusicManager, ATimedSoundLoopsForItsDurationThenStops) {
    SoundScene s;
    // 2.5 s is not a whole number of one-second clips, so the sound must be cut in the middle of
    // its third pass. It still plays at 2.4 s and is silent at 2.6 s.
    s.music->PlaySoundByTime(kHum, 2.5f);
    engine::AudioSource& source = *s.music->pool()[0];
    s.test.engine().runFor(2.4);
    EXPECT_TRUE(source.isPlaying());
    s.test.engine().runFor(0.2);
    EXPECT_FALSE(source.isPlaying());
    // A single record shows that the clip was looped and not started again for each pass.
    EXPECT_EQ(source.played().size(), 1u);
    EXPECT_TRUE(source.played()[0].loop);
}

TEST(MusicManager, ATimedSoundWithoutAClipStopsNoSoundThatTookItsSourceSince) {
    SoundScene s;
    // No clip means nothing plays and place 0 stays free, so the loop below takes it. A stop left
    // waiting for the 1 s mark would silence that loop, which is why the check comes at 1.5 s.
    s.music->PlaySoundByTime("Sound/missing", 1);
    engine::AudioSource* later = s.music->PlaySoundLoop(kHum);
    EXPECT_EQ(later, s.music->pool()[0]);
    s.test.engine().runFor(1.5);
    EXPECT_TRUE(later->isPlaying());
}

TEST(MusicManager, MusicReplacesTheMusicAndLoops) {
    SoundScene s;
    MusicManager::PlayMusic("Music/menu");
    // Five seconds is well past the clip's one second, so music still playing at the end must be
    // looping.
    s.test.engine().runFor(5);
    MusicManager::PlayMusic("Music/battle");
    s.test.engine().runFor(5);
    const engine::AudioSource& music = s.music->music();
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(music.played().size(), 2u);
    EXPECT_EQ(music.played()[1].clip, "Music/battle");
    EXPECT_TRUE(music.played()[1].loop);
    // Music must not use up a place in the pool.
    EXPECT_EQ(s.Busy(), 0);
}

TEST(MusicManager, StoredVolumesApplyAtCreationAndEachSetterReachesOnlyItsSources) {
    struct Case {
        const char* name;
        bool storedMusic;
        bool storedEffects;
        float music;    // volume of the music source after creation
        float effects;  // of the one-shot and pooled sources
    };
    const Case cases[] = {
        {"nothing stored: the default", false, false, 1.0f, 1.0f},
        {"music only", true, false, 0.25f, 1.0f},
        {"both", true, true, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        // The volumes are stored before the manager is created, because they are applied at its
        // creation. A key left out must give the default of 1.
        if (c.storedMusic) test.engine().prefs().setFloat("BGMusicV", 0.25f);
        if (c.storedEffects) test.engine().prefs().setFloat("EFMusicV", 0.5f);
        auto& music = test.engine().createObject("MusicManager").addComponent<MusicManager>();
        EXPECT_FLOAT_EQ(music.music().volume, c.music);
        EXPECT_FLOAT_EQ(music.oneShot().volume, c.effects);
        for (const engine::AudioSource* source : music.pool()) EXPECT_FLOAT_EQ(source->volume, c.effects);
    }

    // The setters are tried on a manager with nothing stored, where every volume starts at 1. Each
    // one changes its own group of sources, leaves the other group as it was and writes its value
    // to the preferences.
    SoundScene s;
    s.music->SetEFMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(s.music->oneShot().volume, 0.3f);
    for (const engine::AudioSource* source : s.music->pool()) EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_FLOAT_EQ(s.music->music().volume, 1.0f);
    MusicManager::SetBGMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(s.music->music().volume, 0.7f);
    EXPECT_FLOAT_EQ(s.music->oneShot().volume, 0.3f);
    EXPECT_FLOAT_EQ(s.test.engine().prefs().getFloat("EFMusicV"), 0.3f);
    EXPECT_FLOAT_EQ(s.test.engine().prefs().getFloat("BGMusicV"), 0.7f);
}

TEST(MusicManager, APooledOneShotDoesNotLoopOnASourceALoopUsedBefore) {
    SoundScene s;
    // The same source is used twice, first with looping on. If the flag were left over, the
    // one-shot would still be playing after 1.1 s.
    engine::AudioSource* looped = s.music->PlaySoundLoop(kHum);
    looped->stop();
    EXPECT_EQ(s.music->PlaySoundA(kShot), looped);
    s.test.engine().runFor(1.1);
    EXPECT_FALSE(looped->isPlaying()) << "the one-shot ended with its clip";
}

TEST(MusicManager, SoundsAskedForBeforeItStartsFindTheirSources) {
    SoundScene s;
    // No frame has run yet, so the manager has not started. Its sources must therefore be there
    // from creation.
    ASSERT_FALSE(s.music->hasStarted());
    MusicManager::PlaySound(kShot);
    EXPECT_NE(s.music->PlaySoundA(kShot), nullptr);
    EXPECT_EQ(s.music->oneShot().played().size(), 1u);
}

TEST(MusicManager, ExplosionSoundsPlayTheClipsOfTheirScenesAssetsAndAMissingOneIsReportedOnce) {
    struct Case {
        const char* name;
        size_t present;  // the one explosion sound written to this scene's assets
    };
    // The second scene has other clips than the first: a clip kept by one must not reach the other.
    const Case cases[] = {{"first scene", 0}, {"second scene", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        const std::string& present = GameContent::MSBaozha[c.present];
        // The index is 0 or 1, so 1 minus it picks the other sound, the one with no file in this
        // scene.
        const std::string& missing = GameContent::MSBaozha[1 - c.present];
        test.writeAsset(present + ".wav", "RIFF");
        auto& music = test.engine().createObject("MusicManager").addComponent<MusicManager>();
        engine::LogCapture log;
        // Three rounds tell a report made once from one made on each call, and show that the
        // missing clip does not stop the present one from playing.
        for (int i = 0; i < 3; ++i) {
            MusicManager::PlayExplosion(c.present);
            MusicManager::PlayExplosion(1 - c.present);
        }
        const auto& played = music.oneShot().played();
        ASSERT_EQ(played.size(), 3u);
        for (const auto& record : played) EXPECT_EQ(record.clip, present);
        EXPECT_EQ(log.count("no audio clip " + missing), 1);
        EXPECT_EQ(log.count("no audio clip " + present), 0);
    }
}

TEST(MusicManager, TheTapLaserSoundPlaysItsScenesClipEachTapAndAMissingOneIsReportedOnce) {
    // Used both as the asset path and as the clip name expected in the record and the log.
    constexpr const char* kTapSound = "音乐音效/音效/点击-激光1";
    struct Case {
        const char* name;
        bool present;
    };
    // The scene without the clip comes second: the first one's clip must not reach it.
    const Case cases[] = {{"with the clip", true}, {"without it", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        if (c.present) test.writeAsset(std::string(kTapSound) + ".wav", "RIFF");
        auto& music = test.engine().createObject("MusicManager").addComponent<MusicManager>();
        engine::LogCapture log;
        // Three taps give three plays when the clip exists; otherwise they give no play and one
        // log line.
        for (int i = 0; i < 3; ++i) MusicManager::PlayTapLaser();
        const auto& played = music.oneShot().played();
        ASSERT_EQ(played.size(), c.present ? 3u : 0u);
        for (const auto& record : played) EXPECT_EQ(record.clip, kTapSound);
        EXPECT_EQ(log.count(std::string("no audio clip ") + kTapSound), c.present ? 0 : 1);
    }
}

}  // namespace
