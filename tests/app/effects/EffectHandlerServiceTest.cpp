/*
 * Checks which sounds the effect service really starts, when, and at what volume and pitch. A
 * recording audio output stands in for the speakers, while the real audio, mono and persistence
 * services run on a copy of the shipped sounds. Tests move the engine to a chosen frame, request
 * an effect and inspect the recorded starts or the music's paused state. Frame numbers matter
 * throughout, because a key from the service's table plays again only after more than five frames,
 * and delays run on engine time at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/audio/AudioService.h"
#include "framework/services/MonoService.h"
#include "platform/engine/Audio.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/effects/EffectHandlerService.h"
#include "support/EngineFixture.h"

namespace {

// Keys are paths below the Audio folder without the file extension. The registration test expects
// each of them to be known once the effect service is initialised.
const std::vector<std::string> kSoundKeys = {
    "Sounds/Music/Home-Screen",
    "Sounds/Music/Gameplay",
    "Sounds/UI/UI-Tap",
    "Sounds/UI/UI-Tap-Seed",
    "Sounds/UI/UI-Tap-Boosters",
    "Sounds/UI/Pack-Purchased",
    "Sounds/UI/Coin-Purchased",
    "Sounds/UI/Level-Up",
    "Sounds/UI/UI-Tap-Order-Complete",
    "Sounds/UI/Upgrade-Veggie",
    "Sounds/Board/Barn-Veggie-Fly-4",
    "Sounds/UI/Box-Open",
    "Sounds/Board/Area-Grow-Level-Up",
    "Sounds/Board/Veggie-Pickup-1",
    "Sounds/Board/Veggie-Pickup-2",
    "Sounds/Board/Veggie-Pickup-3",
    "Sounds/Board/Barn-Veggie-Fly-1",
    "Sounds/Board/Barn-Veggie-Fly-2",
    "Sounds/Board/Barn-Veggie-Fly-3",
    "Sounds/Board/Pick-Up-Coins",
};

// Records every sound the speakers are asked to start.
struct Speakers final : engine::AudioOutput {
  // One recorded start. The channel id and loop flag are dropped, since no test looks at them.
  struct Started {
    std::string clip;
    float pitch;
    float volume;
  };
  std::vector<Started> started;
  void Start(uint64_t, const engine::AudioClip& clip, float pitch, bool, float volume) override {
    started.push_back({clip.path, pitch, volume});
  }
  void SetVolume(uint64_t, float) override {}
  void SetPaused(uint64_t, bool) override {}
  void Stop(uint64_t) override {}
  std::vector<std::string> Clips() const {
    std::vector<std::string> out;
    for (const auto& s : started) out.push_back(s.clip);
    return out;
  }
};

// The shipped sounds plus one clip of a button's own, outside the table.
class EffectHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Read before SetRoot below, which would make the same call give the copy's folder.
    const auto shipped = engine().resources().root() / "Audio";
    const auto root = dataDir() / "res";
    std::filesystem::create_directories(root);
    std::filesystem::copy(shipped, root / "Audio", std::filesystem::copy_options::recursive);
    // Adding a clip needs a writable tree, so the copy gets it and the shipped folder stays
    // untouched. It reuses the tap sound's data under a new name, which is then registered as
    // "Sounds/UI/Own-Button".
    std::filesystem::copy_file(shipped / "Sounds/UI/UI-Tap.wav", root / "Audio/Sounds/UI/Own-Button.wav");
    engine().resources().SetRoot(root);
    engine().audio().SetOutput(&speakers);

    // Built in dependency order, as each service is handed raw pointers to earlier ones; TearDown
    // releases them in reverse.
    db = std::make_unique<DatabaseService>();
    core = std::make_unique<CorePersistenceService>(db.get());
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    audio = std::make_unique<AudioService>(core.get());
    audio->OnInit();
    audio->RegisterAudios({"Sounds/UI/Own-Button"}, nullptr);
    effects = std::make_unique<EffectHandlerService>(audio.get(), mono.get());
    effects->OnInit();
  }
  void TearDown() override {
    // Harmless when a test has already reset the service itself.
    effects.reset();
    audio->OnDestroy();
    audio.reset();
    mono->OnDestroy();
    mono.reset();
    core.reset();
    db.reset();
    // The engine was given the address of a fixture member, so it must let go before the fixture
    // is destroyed.
    engine().audio().SetOutput(nullptr);
    EngineTest::TearDown();
  }

  // Runs frames until the frame count is `frame`.
  void ToFrame(int64_t frame) { RunFrames(static_cast<int>(frame - engine().time().frameCount)); }

  Speakers speakers;
  std::unique_ptr<DatabaseService> db;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<AudioService> audio;
  std::unique_ptr<EffectHandlerService> effects;
};

TEST_F(EffectHandlerServiceTest, InitRegistersEveryShippedSoundAndBothGroups) {
  EXPECT_EQ(effects->GetStatus(), ServiceStatus::INITIALIZED);
  for (const std::string& key : kSoundKeys) EXPECT_TRUE(audio->IsRegistered(key)) << key;
  ASSERT_TRUE(audio->Groups().contains("Veggie-Pickup"));
  EXPECT_EQ(audio->Groups().at("Veggie-Pickup"),
            (std::vector<std::string>{"Sounds/Board/Veggie-Pickup-1", "Sounds/Board/Veggie-Pickup-2",
                                      "Sounds/Board/Veggie-Pickup-3"}));
  ASSERT_TRUE(audio->Groups().contains("Barn-Veggie-Fly"));
  EXPECT_EQ(audio->Groups().at("Barn-Veggie-Fly").back(), "Sounds/Board/Barn-Veggie-Fly-4");
}

// A key that has never played behaves as if it had last played at frame 0: 5 - 0 is not more than
// 5, 6 - 0 is. Frames 7 and 8 stay silent because the sound at 6 has restarted the wait.
TEST_F(EffectHandlerServiceTest, AThrottledKeyIsSilentInTheFirstFiveFramesAndPlaysFromTheSixth) {
  std::vector<int64_t> heardAt;
  for (int64_t frame = 1; frame <= 8; ++frame) {
    ToFrame(frame);
    const size_t before = speakers.started.size();
    effects->PlayAudio("Sounds/UI/UI-Tap");
    if (speakers.started.size() > before) heardAt.push_back(frame);
  }
  EXPECT_EQ(heardAt, std::vector<int64_t>{6});
}

TEST_F(EffectHandlerServiceTest, AThrottledKeyPlaysAgainOnlyAfterMoreThanFiveFrames) {
  struct Case {
    // Written as if the first request came at frame 100; only the distance from 100 is used. With
    // base 200, Case{106, 2} asks at frames 200 and 206.
    int64_t second;
    size_t sounds;
  };
  int64_t base = 100;
  for (const Case& c : {Case{105, 1}, Case{106, 2}, Case{100, 1}}) {
    SCOPED_TRACE(c.second - 100);
    speakers.started.clear();
    ToFrame(base);
    effects->PlayAudio("Sounds/UI/Level-Up");
    ToFrame(base + (c.second - 100));
    effects->PlayAudio("Sounds/UI/Level-Up");
    EXPECT_EQ(speakers.started.size(), c.sounds);
    // A gap of 100 frames keeps one case's sound from throttling the next.
    base += 100;
  }
}

TEST_F(EffectHandlerServiceTest, TenPlantsHarvestedInOneFramePlayOnePickupClip) {
  ToFrame(50);
  for (int i = 0; i < 10; ++i) effects->PlayAudioFromGroup("Veggie-Pickup");
  ASSERT_EQ(speakers.started.size(), 1u);
  // Without an index any member may be picked, so the test accepts all three.
  const std::set<std::string> members = {"Sounds/Board/Veggie-Pickup-1", "Sounds/Board/Veggie-Pickup-2",
                                         "Sounds/Board/Veggie-Pickup-3"};
  EXPECT_TRUE(members.contains(speakers.started[0].clip)) << speakers.started[0].clip;

  // The group is throttled as a whole, whichever clip is asked for.
  ToFrame(53);
  effects->PlayAudioFromGroup("Veggie-Pickup", 2);
  EXPECT_EQ(speakers.started.size(), 1u);
  // Six frames after the sound at 50 but only three after the refused request at 53, so a refused
  // request doesn't restart the wait. The index counts from zero: 2 gives Veggie-Pickup-3.
  ToFrame(56);
  effects->PlayEffectFromGroup("Veggie-Pickup", 2);
  ASSERT_EQ(speakers.started.size(), 2u);
  EXPECT_EQ(speakers.started[1].clip, "Sounds/Board/Veggie-Pickup-3");
}

// The match is case-sensitive and finds "gold" anywhere in the product id, so
// "pack_of_gold_and_gems" counts as gold and "GOLD_PACK" does not.
TEST_F(EffectHandlerServiceTest, PurchasesSoundByWhetherTheProductIsGold) {
  struct Case {
    const char* product;
    const char* clip;
  };
  int64_t frame = 10;
  for (const Case& c :
       {Case{"gold_pack", "Sounds/UI/Coin-Purchased"}, Case{"gem_pack", "Sounds/UI/Pack-Purchased"},
        Case{"pack_of_gold_and_gems", "Sounds/UI/Coin-Purchased"}, Case{"GOLD_PACK", "Sounds/UI/Pack-Purchased"}}) {
    SCOPED_TRACE(c.product);
    // Ten frames between cases clears the five-frame throttle, which matters because the cases
    // share two clips.
    frame += 10;
    ToFrame(frame);
    speakers.started.clear();
    effects->PlayPurchaseEffects(c.product);
    EXPECT_EQ(speakers.Clips(), std::vector<std::string>{c.clip});
  }
}

TEST_F(EffectHandlerServiceTest, ThrottledSoundsPlayAtFullVolumeAndOthersAsAsked) {
  ToFrame(20);
  // The arguments are volume, then pitch. For a key in the table both are ignored and the clip
  // starts at 1.0.
  effects->PlayAudio("Sounds/UI/UI-Tap", 0.3f, 1.5f);
  ASSERT_EQ(speakers.started.size(), 1u);
  EXPECT_FLOAT_EQ(speakers.started[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(speakers.started[0].pitch, 1.0f);

  // A key outside the table reaches the audio service on every request.
  for (int i = 0; i < 3; ++i) effects->PlayStandartEffect("Sounds/UI/Own-Button", 0.5f, 1.25f);
  // One tap plus three requests within the same frame, none of them throttled.
  ASSERT_EQ(speakers.started.size(), 4u);
  EXPECT_EQ(speakers.started[3].clip, "Sounds/UI/Own-Button");
  EXPECT_FLOAT_EQ(speakers.started[3].volume, 0.5f);
  EXPECT_FLOAT_EQ(speakers.started[3].pitch, 1.25f);

  // Outside the table and unknown to the audio service: nothing, and no failure.
  effects->PlayAudio("Sounds/UI/Not-A-Sound");
  effects->PlayAudioFromGroup("Not-A-Group");
  EXPECT_EQ(speakers.started.size(), 4u);
}

TEST_F(EffectHandlerServiceTest, DelayedSoundsPlayLaterAndAreThrottledWhenTheyRun) {
  ToFrame(10);
  effects->PlayAudioWithDelay("Sounds/UI/Box-Open", 0.5f);
  effects->PlayAudioFromGroupWithDelay("Barn-Veggie-Fly", 0.5f);
  effects->PlayAudioFromGroupWithDelay("Barn-Veggie-Fly", 0.5f);
  // Half a second is 30 frames: after 25 nothing is due, and after 35 in total everything is.
  RunFrames(25);
  EXPECT_TRUE(speakers.started.empty());
  RunFrames(10);
  ASSERT_EQ(speakers.started.size(), 2u) << "the second group request came in the same frame";
  EXPECT_EQ(speakers.started[0].clip, "Sounds/UI/Box-Open");
  // Any member of the group will do, so only the start of the path is compared.
  EXPECT_EQ(speakers.started[1].clip.rfind("Sounds/Board/Barn-Veggie-Fly-", 0), 0u);

  // A delayed sound whose service has gone plays nothing.
  effects->PlayAudioWithDelay("Sounds/UI/Level-Up", 0.1f);
  // Destroyed before the 0.1 s delay, about 6 frames, has passed; the 20 frames that follow run
  // well beyond it.
  effects.reset();
  RunFrames(20);
  EXPECT_EQ(speakers.started.size(), 2u);
}

TEST_F(EffectHandlerServiceTest, MusicCuesPauseAndResumeLater) {
  audio->PlayMusic("Sounds/Music/Gameplay", 1);
  effects->LevelCompleteEffect();
  EXPECT_TRUE(audio->IsPaused());
  effects->AddMovesEffect();
  RunFrames(40);  // 0.67 s
  EXPECT_TRUE(audio->IsPaused());
  // 50 frames in all, 0.83 s, so the resume falls between 0.67 s and 0.83 s.
  RunFrames(10);
  EXPECT_FALSE(audio->IsPaused());
  EXPECT_TRUE(audio->MusicChannel()->isPlaying());

  effects->OutOfMovesEffect();
  EXPECT_TRUE(audio->IsPaused());
  audio->UnPauseMusic();

  // Nothing cancels a pending resume: the earlier of two resumes wins.
  effects->ChapterUnlockEffect();    // resumes after 2 s
  effects->ChapterCompleteEffect();  // resumes after 1.25 s
  // 70 frames are 1.17 s, just short of the 1.25 s resume; ten more make 1.33 s and pass it, while
  // the 2 s one is still pending.
  RunFrames(70);
  EXPECT_TRUE(audio->IsPaused());
  RunFrames(10);
  EXPECT_FALSE(audio->IsPaused());
  effects->LevelCompleteEffect();
  // Adds up to 130 frames, 2.17 s since the unlock cue, so its resume also ends the pause
  // LevelCompleteEffect has just begun.
  RunFrames(50);  // the unlock's resume at 2 s
  EXPECT_FALSE(audio->IsPaused());
}

TEST_F(EffectHandlerServiceTest, HapticsAndTheMetaUnlockDoNothing) {
  audio->PlayMusic("Sounds/Music/Gameplay", 1);
  // Drops whatever the music's own start recorded, so that only the calls below could add an
  // entry.
  speakers.started.clear();
  effects->PlayHaptic("light");
  effects->PlayHapticWithDelay("light", 0.2f);
  effects->PlayHapticWithFrameDelay("light", 2);
  effects->PlayMetaUnlockEffect();
  // About 3.3 s, far beyond the 0.2 s and two-frame delays, so a late sound or pause would have
  // time to show.
  RunFrames(200);
  EXPECT_TRUE(speakers.started.empty());
  EXPECT_FALSE(audio->IsPaused());
}

}  // namespace
