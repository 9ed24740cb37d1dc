/*
 * Drives the audio service over the engine's audio with small WAV files written to the data
 * folder, and checks registration, music, effects, groups and the saved switches. Start builds
 * database, persistence and service in that order and Stop takes them down in reverse, so calling
 * Start within a test acts as a restart of the game. Most tests register the clips first, then
 * play and read the result from the engine's list of playing sounds or from the channels
 * themselves. Two kinds of silence are told apart: the music and effects switches, which mute and
 * are saved, and the temporary Disable, which holds the music.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/audio/AudioService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "support/EngineFixture.h"

using engine::AudioSource;

namespace {

// An 8-bit mono WAV of `seconds` at 1000 Hz.
std::string Wav(double seconds) {
  // WAV sizes are little-endian: 1000 is 0x3E8 and becomes the bytes E8 03 00 00.
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
                       static_cast<char>(v >> 24 & 0xff)};
  };
  // One byte per sample, so 0.1 s gives 100 samples and 100 bytes. That is also why the sample
  // rate and the byte rate in the format chunk are both 1000.
  const auto n = static_cast<uint32_t>(seconds * 1000);
  // The lengths are passed explicitly because the literals hold zero bytes, at which a plain
  // conversion to string would stop.
  const std::string fmt = std::string("fmt ") + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(1000) + u32(1000) +
                          std::string("\x01\x00\x08\x00", 4);
  // 0x80 is the midpoint of unsigned 8-bit samples, so the clip is silence. The RIFF size counts
  // what follows it, 36 + n bytes: 136 for the 0.1 s clip.
  const std::string body = "WAVE" + fmt + "data" + u32(n) + std::string(n, '\x80');
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class AudioServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto root = dataDir() / "res";
    for (const auto& [path, seconds] : std::vector<std::pair<std::string, double>>{
             {"Music/A", 2.0}, {"Music/B", 2.0}, {"Fx/Short", 0.1}, {"Fx/Long", 1.0}, {"Fx/Other", 1.0}}) {
      // Clip keys leave out the Audio folder and the .wav ending. Fx/Gone is deliberately never
      // written, so it can stand for a missing clip.
      const auto file = root / "Audio" / (path + ".wav");
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << Wav(seconds);
    }
    engine().resources().SetRoot(root);
    Start();
  }
  void TearDown() override {
    Stop();
    EngineTest::TearDown();
  }

  // A run of the game: the database reads its file, the switches their record.
  AudioService& Start() {
    Stop();
    db = std::make_unique<DatabaseService>();
    core = std::make_unique<CorePersistenceService>(db.get());
    audio = std::make_unique<AudioService>(core.get());
    audio->OnInit();
    return *audio;
  }
  void Stop() {
    // Does nothing on the first Start, when there is no service yet. OnDestroy has to bear a
    // second call, since the last test calls it before TearDown comes here. The resets then run
    // from user to used: audio points to core, and core to db.
    if (audio) audio->OnDestroy();
    audio.reset();
    core.reset();
    db.reset();
  }

  void RegisterAll() {
    // WithMissing names a clip that is not registered, so the group exists while its member cannot
    // play. Call this once per Start, because registering a key again throws.
    const IAudioService::AudioGroups groups = {{"Pair", {"Fx/Long", "Fx/Other"}}, {"WithMissing", {"Fx/Gone"}}};
    audio->RegisterAudios({"Music/A", "Music/B", "Fx/Short", "Fx/Long", "Fx/Other"}, &groups);
  }

  std::vector<engine::Audio::PlayingSound> Playing() { return engine().audio().Playing(); }
  size_t OneShots() {
    size_t n = 0;
    for (const auto& p : Playing()) n += p.oneShot;
    return n;
  }

  std::unique_ptr<DatabaseService> db;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<AudioService> audio;
};

TEST_F(AudioServiceTest, InitMakesAPersistentPlayerWithAMusicAndAnEffectChannel) {
  EXPECT_EQ(audio->GetStatus(), ServiceStatus::INITIALIZED);
  engine::GameObject* player = engine().Find("Audio Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->scene(), engine().scenes().persistent());
  ASSERT_NE(audio->MusicChannel(), nullptr);
  EXPECT_EQ(audio->MusicChannel()->gameObject(), player);
  // The one effect channel made at the start is the base for the channel counts in later tests.
  EXPECT_EQ(audio->EffectChannels().size(), 1u);
  EXPECT_TRUE(audio->IsMusicEnabled());
  EXPECT_TRUE(audio->IsEffectsEnabled());
}

TEST_F(AudioServiceTest, RegistrationSkipsMissingClipsRefusesRepeatsAndReplacesGroups) {
  const IAudioService::AudioGroups first = {{"G1", {"Fx/Short"}}};
  // Fx/Gone is listed twice without an exception: a missing clip is never registered, so its
  // second mention is no repeat.
  audio->RegisterAudios({"Fx/Short", "Fx/Gone", "Fx/Gone"}, &first);
  EXPECT_TRUE(audio->IsRegistered("Fx/Short"));
  EXPECT_FALSE(audio->IsRegistered("Fx/Gone"));
  EXPECT_TRUE(log.lines().empty()) << "a missing clip is skipped silently";
  EXPECT_TRUE(audio->Groups().contains("G1"));

  const IAudioService::AudioGroups second = {{"G2", {"Fx/Long"}}};
  EXPECT_THROW(audio->RegisterAudios({"Fx/Long", "Fx/Short"}, &second), std::invalid_argument);
  EXPECT_TRUE(audio->IsRegistered("Fx/Long")) << "keys before the repeat stay registered";
  EXPECT_TRUE(audio->Groups().contains("G1")) << "groups are not replaced by a failed registration";

  // A successful call swaps the whole set of groups instead of merging it, and a null pointer
  // leaves none.
  audio->RegisterAudios({"Fx/Other"}, &second);
  EXPECT_FALSE(audio->Groups().contains("G1"));
  EXPECT_TRUE(audio->Groups().contains("G2"));
  audio->RegisterAudios({}, nullptr);
  EXPECT_TRUE(audio->Groups().empty());
}

TEST_F(AudioServiceTest, MusicLoopsAndIsMutedButRunningWhileSwitchedOff) {
  RegisterAll();
  EXPECT_FALSE(audio->PlayMusic("Music/Unknown", 1));
  EXPECT_TRUE(Playing().empty());

  ASSERT_TRUE(audio->PlayMusic("Music/A", 0.7f));
  // 300 frames are 5 s against a 2 s clip, so a sound still playing must have looped.
  RunFrames(300);  // longer than the clip
  auto playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].clip, "Music/A");
  EXPECT_TRUE(playing[0].loop);
  EXPECT_FLOAT_EQ(playing[0].volume, 0.7f);

  audio->EnableMusic(false);
  // The engine reports volume 0 for a muted sound, but the channel keeps its own value. That is
  // how 0.5 comes back below without another PlayMusic.
  EXPECT_EQ(Playing()[0].volume, 0.0f);
  ASSERT_TRUE(audio->PlayMusic("Music/B", 0.5f));
  playing = Playing();
  ASSERT_EQ(playing.size(), 1u) << "the new track replaces the old";
  EXPECT_EQ(playing[0].clip, "Music/B");
  EXPECT_EQ(playing[0].volume, 0.0f) << "started muted";
  audio->EnableMusic(true);
  EXPECT_FLOAT_EQ(Playing()[0].volume, 0.5f) << "audible at once";

  EXPECT_TRUE(audio->StopMusic());
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioServiceTest, PauseAndTheTemporaryMuteHoldTheMusic) {
  RegisterAll();
  audio->PlayMusic("Music/A", 1);
  EXPECT_TRUE(audio->PauseMusic());
  EXPECT_TRUE(audio->IsPaused());
  EXPECT_FALSE(audio->MusicChannel()->isPlaying());
  EXPECT_TRUE(audio->UnPauseMusic());
  EXPECT_FALSE(audio->IsPaused());
  EXPECT_TRUE(audio->MusicChannel()->isPlaying());

  audio->Disable(true);
  EXPECT_TRUE(audio->IsDisabled());
  EXPECT_TRUE(audio->IsPaused());
  EXPECT_FALSE(audio->MusicChannel()->isPlaying());
  audio->Disable(false);
  EXPECT_TRUE(audio->MusicChannel()->isPlaying());
}

TEST_F(AudioServiceTest, MusicAskedForWhileDisabledIsSetUpAndStartsWhenTheMuteIsLifted) {
  RegisterAll();
  audio->EnableMusic(false);
  audio->Disable(true);
  // Returns true although nothing is heard: the clip, volume and loop are set and only the start
  // is held back. The switch and the temporary mute are separate, so lifting the latter starts the
  // music while it is still muted.
  ASSERT_TRUE(audio->PlayMusic("Music/B", 0.3f));
  AudioSource* music = audio->MusicChannel();
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip()->path, "Music/B");
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(music->sounds().empty()) << "not started";

  audio->Disable(false);
  EXPECT_TRUE(music->isPlaying());

  // Stopped music stays stopped through a later mute and unmute.
  audio->StopMusic();
  audio->Disable(true);
  audio->Disable(false);
  EXPECT_TRUE(music->sounds().empty());
}

TEST_F(AudioServiceTest, EffectsSwitchedOffPlayNothingAndSwitchingOnUnmutesEveryChannel) {
  RegisterAll();
  ASSERT_TRUE(audio->PlayLoopEffect("Fx/Long", 1, 1));
  // Pitch 1.5 keeps this one-shot off the loop's channel, so the switch has two channels to mute.
  ASSERT_TRUE(audio->PlayEffect("Fx/Other", 1, 1.5f));
  audio->EnableEffects(false);
  for (const auto& p : Playing()) EXPECT_EQ(p.volume, 0.0f) << p.clip;

  EXPECT_FALSE(audio->PlayEffect("Fx/Short", 1, 1));
  EXPECT_FALSE(audio->PlayLoopEffect("Fx/Other", 1, 1));
  EXPECT_FALSE(audio->PlayRandomEffectFromGroup("Pair", 1, 1));
  EXPECT_FALSE(audio->PlayEffectFromGroup("Pair", 0, 1, 1));
  // The two earlier sounds run on muted, and the refused calls added none.
  EXPECT_EQ(Playing().size(), 2u);

  audio->EnableEffects(true);
  for (const auto& p : Playing()) EXPECT_EQ(p.volume, 1.0f) << p.clip;
}

TEST_F(AudioServiceTest, OneShotsShareAChannelPerPitch) {
  RegisterAll();
  ASSERT_TRUE(audio->PlayEffect("Fx/Long", 1, 1.0f));
  ASSERT_TRUE(audio->PlayEffect("Fx/Other", 1, 1.0f));
  ASSERT_EQ(audio->EffectChannels().size(), 1u) << "the same pitch overlaps on one channel";
  EXPECT_EQ(audio->EffectChannels()[0]->sounds().size(), 2u);

  // The first channel is still busy at pitch 1.0. Pitch belongs to the whole channel, so reusing
  // it would bend the sounds already there, and a second channel is made.
  ASSERT_TRUE(audio->PlayEffect("Fx/Short", 1, 1.2f));
  ASSERT_EQ(audio->EffectChannels().size(), 2u);
  AudioSource* second = audio->EffectChannels()[1];
  EXPECT_FLOAT_EQ(second->pitch(), 1.2f);

  // A silent channel takes any pitch.
  RunFrames(10);
  EXPECT_FALSE(second->isPlaying());
  // Ten frames are about 0.17 s, enough for the 0.1 s clip to end while the 1 s clips on the first
  // channel go on. Only the second channel is free to take the new pitch.
  ASSERT_TRUE(audio->PlayEffect("Fx/Short", 1, 0.8f));
  EXPECT_EQ(audio->EffectChannels().size(), 2u);
  EXPECT_FLOAT_EQ(second->pitch(), 0.8f);

  EXPECT_FALSE(audio->PlayEffect("Fx/Unknown", 1, 1));
}

TEST_F(AudioServiceTest, GroupsPlayAMemberAndRefuseWhatTheyDoNotKnow) {
  EXPECT_FALSE(audio->PlayRandomEffectFromGroup("Pair", 1, 1)) << "no group before registration";
  RegisterAll();
  EXPECT_FALSE(audio->PlayRandomEffectFromGroup("Nope", 1, 1));
  EXPECT_FALSE(audio->PlayEffectFromGroup("Nope", 0, 1, 1));

  std::set<std::string> heard;
  // With even draws, the chance that one of two members is never heard in forty is 2 x 0.5^40, so
  // a failure here points to the choice and not to bad luck.
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(audio->PlayRandomEffectFromGroup("Pair", 1, 1));
    // Relies on the newest sound being last in the list.
    heard.insert(Playing().back().clip);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"Fx/Long", "Fx/Other"}));

  ASSERT_TRUE(audio->PlayEffectFromGroup("Pair", 1, 1, 1));
  EXPECT_EQ(Playing().back().clip, "Fx/Other");
  // The group has two members, so 2 is the first index past the end. A bad index throws, whereas
  // an unknown group name returns false.
  EXPECT_THROW(audio->PlayEffectFromGroup("Pair", 2, 1, 1), std::out_of_range);
  EXPECT_THROW(audio->PlayEffectFromGroup("Pair", -1, 1, 1), std::out_of_range);
  // A member that was never registered plays nothing, yet the group call succeeded.
  const size_t before = OneShots();
  EXPECT_TRUE(audio->PlayEffectFromGroup("WithMissing", 0, 1, 1));
  EXPECT_EQ(OneShots(), before);

  audio->Disable(true);
  EXPECT_FALSE(audio->PlayRandomEffectFromGroup("Pair", 1, 1));
  EXPECT_TRUE(audio->PlayEffect("Fx/Short", 1, 1)) << "single effects ignore the temporary mute";
}

TEST_F(AudioServiceTest, LoopEffectsGetAChannelEachAndStop) {
  RegisterAll();
  ASSERT_TRUE(audio->PlayLoopEffect("Fx/Short", 0.6f, 1));
  AudioSource* loop = audio->LoopChannel("Fx/Short");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(audio->EffectChannels().size(), 2u) << "a looping channel joins the effect channels";
  // 30 frames are 0.5 s, five times the clip's length, so only a loop can still be playing.
  RunFrames(30);
  ASSERT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->sounds().front().loop);
  EXPECT_FLOAT_EQ(loop->volume(), 0.6f);

  // Starting the same key again reuses its channel and replaces the sound, so loops of one clip
  // never pile up.
  ASSERT_TRUE(audio->PlayLoopEffect("Fx/Short", 1, 1));
  EXPECT_EQ(audio->LoopChannel("Fx/Short"), loop);
  EXPECT_EQ(loop->sounds().size(), 1u);
  EXPECT_TRUE(audio->StopLoopEffect("Fx/Short", 1, 1));
  EXPECT_FALSE(loop->isPlaying());

  // Stopping a loop that was never started still succeeds, and a channel for that key exists
  // afterwards.
  EXPECT_TRUE(audio->StopLoopEffect("Fx/Other", 1, 1));
  EXPECT_NE(audio->LoopChannel("Fx/Other"), nullptr);
  EXPECT_FALSE(audio->PlayLoopEffect("Fx/Unknown", 1, 1));
}

TEST_F(AudioServiceTest, SwitchesSurviveARestart) {
  audio->EnableMusic(false);
  audio->EnableEffects(false);
  // The record must be saved before Start, which discards the persistence object and reads the
  // stored data again.
  core->Save(true);  // what the save service does on pause and quit
  Start();
  EXPECT_FALSE(audio->IsMusicEnabled());
  EXPECT_FALSE(audio->IsEffectsEnabled());

  audio->EnableMusic(true);
  core->Save(true);
  Start();
  EXPECT_TRUE(audio->IsMusicEnabled());
  // Only the music switch changed in the second run, so this shows that the effects switch was
  // carried over from the first.
  EXPECT_FALSE(audio->IsEffectsEnabled());
}

TEST_F(AudioServiceTest, AnUnreadableSwitchCountsAsOnAndSaysSo) {
  struct Case {
    const char* name;
    const char* stored;  // the JSON text kept for the music switch
  };
  // The number 0 is valid JSON but no boolean: it must count as unreadable, which means on, and
  // not as false.
  const std::vector<Case> cases = {{"not json", "{oops"}, {"a text", "\"yes\""}, {"a number", "0"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The running game is stopped before the record is written, and this database is closed before
    // Start opens its own, so that the new run reads the prepared record from the file.
    Stop();
    db = std::make_unique<DatabaseService>();
    db->SetData(CorePersistenceService::kRecordKey,
                Json{{"is_music_enabled", c.stored}, {"is_effects_enabled", "false"}}.dump(), true);
    db.reset();
    // Clearing here ensures that the lines checked below come from this case's start.
    log.Clear();
    Start();
    EXPECT_TRUE(audio->IsMusicEnabled());
    EXPECT_FALSE(audio->IsEffectsEnabled()) << "the readable switch is kept";
    EXPECT_TRUE(log.Contains("is_music_enabled")) << "the error names the key";
    bool error = false;
    // One line of error severity is enough, whatever else the start logs.
    for (const auto& line : log.lines()) error |= line.severity == engine::LogSeverity::Error;
    EXPECT_TRUE(error);
  }
}

TEST_F(AudioServiceTest, DestroyRemovesThePlayerAndSilencesEverything) {
  RegisterAll();
  audio->PlayMusic("Music/A", 1);
  audio->PlayEffect("Fx/Long", 1, 1);
  audio->OnDestroy();
  EXPECT_EQ(audio->GetStatus(), ServiceStatus::DESTROYED);
  EXPECT_EQ(engine().Find("Audio Player"), nullptr);
  EXPECT_TRUE(Playing().empty());
  // The channel went with the player object, so the getter must give null and not a stale pointer.
  // The play calls below then return false even though their clips were registered.
  EXPECT_EQ(audio->MusicChannel(), nullptr);
  EXPECT_FALSE(audio->PlayMusic("Music/A", 1)) << "nothing to play on, and no crash";
  EXPECT_FALSE(audio->PlayEffect("Fx/Long", 1, 1));
}

}  // namespace
