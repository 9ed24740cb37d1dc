/*
 * Tests the engine's sound from the file header up to the mixer. Small helpers assemble WAV files
 * byte by byte, so a clip's length follows from its byte count; the fixture writes them under the
 * resource root, where LoadClip finds them by name. Most tests then drive AudioSource channels
 * frame by frame and look at their sounds, at the engine's Playing() list, or at a fake output
 * that logs the calls it gets. The last one runs the SDL output directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SdlAudioOutput.h"
#include "support/EngineFixture.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

// Least significant byte first, as RIFF wants its numbers: 1000 is 0x3E8 and gives E8 03 00 00.
std::string U32(uint32_t v) {
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
          static_cast<char>(v >> 24 & 0xff)};
}
// Two chars in braces pick the initializer-list constructor of std::string, not the one that
// repeats a character, so U16(16) is the bytes 10 00 and not sixteen zeros.
std::string U16(uint16_t v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)}; }

// The body is 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, which is the size written after the tag; format 1
// is plain PCM.
std::string FmtChunk(uint16_t channels, uint32_t rate, uint16_t bits) {
  // Bytes for one sample of all channels: 2 channels of 16 bits make 4, so at 8000 Hz the byte
  // rate is 32000.
  const uint32_t blockAlign = channels * bits / 8u;
  return "fmt " + U32(16) + U16(1) + U16(channels) + U32(rate) + U32(rate * blockAlign) +
         U16(static_cast<uint16_t>(blockAlign)) + U16(bits);
}

// The size field counts what follows it, the four letters of WAVE and the chunks, but not the
// eight bytes of the tag and the size itself.
std::string Riff(const std::string& chunks) {
  return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// An 8-bit mono WAV of `seconds` at 1000 Hz.
std::string Wav(double seconds) {
  // One byte per sample, so 0.1 seconds are 100 bytes. No pad byte is added, so keep the count
  // even. The fill value 0x80 is the middle of unsigned 8-bit samples, that is silence.
  const auto n = static_cast<uint32_t>(seconds * 1000);
  return Riff(FmtChunk(1, 1000, 8) + "data" + U32(n) + std::string(n, '\x80'));
}

TEST(WavInfo, ReadsTheHeaderAndRefusesWhatIsNotAWavFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    double length;
    const char* error;
  };
  // This format takes 32000 bytes per second, from which the expected lengths follow: 32000 bytes
  // last 1.0, 16000 last 0.5. Where 32000 are declared but only 8000 are there, the bytes present
  // count and give 0.25.
  const std::string fmt = FmtChunk(2, 8000, 16);
  const std::vector<Case> cases = {
      {"plain", Riff(fmt + "data" + U32(32000) + std::string(32000, '\0')), true, 1.0, ""},
      // An odd-sized chunk before the data is padded to an even size.
      {"odd chunk before data",
       Riff(fmt + "LIST" + U32(3) + "abc" + std::string(1, '\0') + "data" + U32(16000) + std::string(16000, '\0')),
       true, 0.5, ""},
      {"data cut short", Riff(fmt + "data" + U32(32000) + std::string(8000, '\0')), true, 0.25, ""},
      {"empty", "", false, 0, "not a RIFF/WAVE file"},
      {"not riff", "OggS" + std::string(40, '\0'), false, 0, "not a RIFF/WAVE file"},
      {"no format", Riff("data" + U32(4) + "abcd"), false, 0, "before the format chunk"},
      {"no data", Riff(fmt), false, 0, "no data chunk"},
      {"no chunks", Riff(""), false, 0, "no format chunk"},
      {"zero rate",
       Riff("fmt " + U32(16) + U16(1) + U16(1) + U32(0) + U32(0) + U16(1) + U16(8) + "data" + U32(4) + "abcd"), false,
       0, "no channels, rate or byte rate"},
      {"short format", Riff("fmt " + U32(8) + U16(1) + U16(1) + U32(8000)), false, 0, "no format chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto info = engine::ReadWavInfo(c.bytes, error);
    // Fatal on purpose: going on with an empty result would dereference it below. It also ends the
    // loop, so later cases are not tried.
    ASSERT_EQ(info.has_value(), c.ok) << error;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(info->length, c.length);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// Records what the engine asks of the speakers.
struct FakeOutput final : engine::AudioOutput {
  // Keeps the clip's path as a copy, so a record can be read after the clip itself is gone.
  struct Started {
    uint64_t id;
    std::string clip;
    float pitch;
    bool loop;
    float volume;
  };
  // One list per kind of call. Order is kept within a list, but not between two of them.
  std::vector<Started> started;
  std::vector<std::pair<uint64_t, float>> volumes;
  std::vector<std::pair<uint64_t, bool>> pauses;
  std::vector<uint64_t> stopped;
  void Start(uint64_t id, const engine::AudioClip& clip, float pitch, bool loop, float volume) override {
    started.push_back({id, clip.path, pitch, loop, volume});
  }
  void SetVolume(uint64_t id, float volume) override { volumes.emplace_back(id, volume); }
  void SetPaused(uint64_t id, bool paused) override { pauses.emplace_back(id, paused); }
  void Stop(uint64_t id) override { stopped.push_back(id); }
};

class AudioTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The data folder comes from the base fixture, so its SetUp has to run first.
    root = dataDir() / "res";
    engine().resources().SetRoot(root);
    WriteClip("Short", Wav(0.1));  // six frames at 60 per second
    WriteClip("Long", Wav(1.0));
  }

  // Writing a path again replaces the old content, which the test of the repaired file relies on.
  void WriteClip(const std::string& path, const std::string& bytes) {
    const auto file = root / "Audio" / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::shared_ptr<const engine::AudioClip> Clip(const std::string& path) { return engine().audio().LoadClip(path); }

  // Gives every channel an object of its own; the component belongs to that object, and the
  // pointer is only good while the object lives.
  AudioSource* NewChannel(const std::string& name = "Speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  std::filesystem::path root;
};

TEST_F(AudioTest, ClipsLoadOnceAndMissingOrBrokenFilesGiveNone) {
  auto clip = Clip("Short");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->path, "Short");
  EXPECT_NEAR(clip->length, 0.1, 1e-9);
  EXPECT_EQ(clip->frequency, 1000);
  // Compares pointers, not contents: the second load must hand out the same clip while the first
  // is still held.
  EXPECT_EQ(Clip("Short"), clip);

  EXPECT_EQ(Clip("Nothing/Here"), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "a missing clip is not an error";

  WriteClip("Broken", "this is not a sound");
  EXPECT_EQ(Clip("Broken"), nullptr);
  // Unlike a missing file, one that is there but cannot be read is reported, with the clip's name
  // and the reason.
  EXPECT_TRUE(log.Contains("Audio clip \"Broken\""));
  EXPECT_TRUE(log.Contains("not a RIFF/WAVE file"));

  // A failure is not remembered: the repaired file loads.
  WriteClip("Broken", Wav(0.2));
  EXPECT_NE(Clip("Broken"), nullptr);
  EXPECT_EQ(Clip("../outside"), nullptr);
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthAndALoopKeepsPlaying) {
  AudioSource* channel = NewChannel();
  channel->SetClip(Clip("Short"));
  channel->SetLoop(true);
  channel->Play();
  AudioSource* effects = NewChannel("Effects");
  effects->PlayOneShot(Clip("Short"), 0.5f);
  EXPECT_TRUE(effects->isPlaying());

  // Five frames are 0.083 s, still inside the 0.1 s clip; two more make 0.117 s. Frame six, where
  // the two times meet, is left out so that rounding cannot decide the result.
  RunFrames(5);
  EXPECT_TRUE(effects->isPlaying());
  RunFrames(2);
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_TRUE(channel->isPlaying());
  RunFrames(60);
  ASSERT_EQ(channel->sounds().size(), 1u);
  // After 67 frames, about 1.1 s, the loop has gone round many times, so its position must have
  // wrapped to stay below the clip's length.
  EXPECT_LT(channel->sounds().front().position, 0.1);
}

TEST_F(AudioTest, HigherPitchEndsSooner) {
  AudioSource* channel = NewChannel();
  channel->SetPitch(2);
  channel->PlayOneShot(Clip("Short"));
  // Position advances by frame time times pitch: 4 / 60 * 2 is 0.133 s, past the end, where pitch
  // 1 would have reached only 0.067 s.
  RunFrames(4);  // 0.1 s at double speed is three frames and a bit
  EXPECT_FALSE(channel->isPlaying());
}

TEST_F(AudioTest, PauseHoldsEverythingAndUnPauseDoesNotStartAStoppedChannel) {
  AudioSource* channel = NewChannel();
  channel->SetClip(Clip("Long"));
  channel->Play();
  channel->PlayOneShot(Clip("Short"));
  RunFrames(2);
  channel->Pause();
  const double at = channel->sounds().front().position;
  // Half a second is far longer than the one-shot, so it would be gone if paused time counted.
  RunFrames(30);
  EXPECT_FALSE(channel->isPlaying());
  EXPECT_TRUE(channel->isPaused());
  EXPECT_DOUBLE_EQ(channel->sounds().front().position, at);
  ASSERT_EQ(channel->sounds().size(), 2u) << "the one-shot waits too";

  channel->UnPause();
  EXPECT_TRUE(channel->isPlaying());
  // Stop drops the one-shot along with the clip, leaving UnPause nothing to resume.
  channel->Stop();
  EXPECT_TRUE(channel->sounds().empty());
  channel->UnPause();
  EXPECT_FALSE(channel->isPlaying());
}

TEST_F(AudioTest, MutedSoundsPlayOnInSilence) {
  AudioSource* channel = NewChannel();
  channel->SetClip(Clip("Long"));
  channel->SetVolume(0.4f);
  channel->Play();
  channel->SetMute(true);
  RunFrames(3);
  auto playing = engine().audio().Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].clip, "Long");
  EXPECT_EQ(playing[0].volume, 0.0f);
  // Muting leaves the set volume alone, so it comes back without another SetVolume.
  channel->SetMute(false);
  EXPECT_FLOAT_EQ(engine().audio().Playing()[0].volume, 0.4f);
}

TEST_F(AudioTest, OneShotVolumeScalesTheChannelAndIsCappedAtOne) {
  AudioSource* channel = NewChannel();
  channel->SetVolume(0.5f);
  channel->PlayOneShot(Clip("Long"), 0.5f);
  channel->PlayOneShot(Clip("Long"), 4.0f);
  auto playing = engine().audio().Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_FLOAT_EQ(playing[0].volume, 0.25f);
  // The cap is on the product: 0.5 * 4 is 2 and becomes 1. Capping the factor first would give
  // 0.5.
  EXPECT_FLOAT_EQ(playing[1].volume, 1.0f);
  EXPECT_TRUE(playing[0].oneShot);
}

TEST_F(AudioTest, ANewClipStopsTheOldOneButNotTheOneShots) {
  AudioSource* channel = NewChannel();
  channel->SetClip(Clip("Long"));
  channel->Play();
  channel->PlayOneShot(Clip("Long"));
  channel->SetClip(Clip("Short"));
  ASSERT_EQ(channel->sounds().size(), 1u);
  EXPECT_TRUE(channel->sounds().front().oneShot);
  channel->Play();
  // The channel's own sound stands ahead of the one-shot, though it started later.
  EXPECT_EQ(channel->sounds().front().clip->path, "Short");
}

TEST_F(AudioTest, TheOutputHearsStartsVolumesPausesAndStops) {
  FakeOutput out;
  engine().audio().SetOutput(&out);
  AudioSource* channel = NewChannel();
  channel->SetClip(Clip("Long"));
  channel->SetLoop(true);
  channel->SetPitch(1.5f);
  channel->SetVolume(0.8f);
  channel->Play();
  ASSERT_EQ(out.started.size(), 1u);
  EXPECT_EQ(out.started[0].clip, "Long");
  EXPECT_TRUE(out.started[0].loop);
  EXPECT_FLOAT_EQ(out.started[0].pitch, 1.5f);
  EXPECT_FLOAT_EQ(out.started[0].volume, 0.8f);
  const uint64_t id = out.started[0].id;

  channel->SetMute(true);
  ASSERT_FALSE(out.volumes.empty());
  // Muting reaches the output as a volume of zero for the running sound, not as a stop.
  EXPECT_EQ(out.volumes.back(), std::make_pair(id, 0.0f));
  channel->Pause();
  channel->UnPause();
  EXPECT_EQ(out.pauses, (std::vector<std::pair<uint64_t, bool>>{{id, true}, {id, false}}));

  // Destroying the channel's object silences it at once.
  engine().DestroyImmediate(channel->gameObject());
  EXPECT_EQ(out.stopped, std::vector<uint64_t>{id});
  EXPECT_TRUE(engine().audio().Playing().empty());
  // The output is a local of this test, so the engine must let go of it before it is destroyed.
  engine().audio().SetOutput(nullptr);
}

TEST_F(AudioTest, PlayingListsEveryChannelInOrderOfCreation) {
  AudioSource* a = NewChannel("A");
  AudioSource* b = NewChannel("B");
  // B sounds first, yet A's entries come first: the order follows the channels' creation, and
  // within a channel the clip precedes its one-shots.
  b->PlayOneShot(Clip("Long"));
  a->SetClip(Clip("Long"));
  a->Play();
  a->PlayOneShot(Clip("Short"));
  const auto playing = engine().audio().Playing();
  ASSERT_EQ(playing.size(), 3u);
  EXPECT_EQ(playing[0].object, "A");
  EXPECT_FALSE(playing[0].oneShot);
  EXPECT_EQ(playing[1].clip, "Short");
  EXPECT_EQ(playing[2].object, "B");
}

// The mixer itself, on SDL's silent driver where it exists.
TEST_F(AudioTest, SdlMixerPlaysStopsAndResamplesForPitch) {
  // Has to be set before Open, since SDL reads the variable when it starts its audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::SdlAudioOutput out;
  std::string error;
  if (!out.Open(error)) GTEST_SKIP() << "no SDL audio here: " << error;
  auto clip = Clip("Long");
  ASSERT_NE(clip, nullptr);
  const size_t normal = out.DecodedFrames(*clip, 1.0f);
  ASSERT_GT(normal, 0u);
  // Double pitch needs half the frames; the tolerance of two allows for rounding in the resampler.
  EXPECT_NEAR(static_cast<double>(out.DecodedFrames(*clip, 2.0f)), normal / 2.0, 2.0);

  out.Start(7, *clip, 1.0f, true, 0.5f);
  out.Start(8, *clip, 2.0f, false, 1.0f);
  EXPECT_TRUE(out.IsSounding(7));
  EXPECT_TRUE(out.IsSounding(8));
  out.SetPaused(7, true);
  EXPECT_TRUE(out.IsSounding(7)) << "a paused sound keeps its channel";
  out.Stop(7);
  EXPECT_FALSE(out.IsSounding(7));
  EXPECT_TRUE(out.IsSounding(8));
  // More sounds than channels grow the channel table.
  for (uint64_t id = 100; id < 140; ++id) out.Start(id, *clip, 1.0f, true, 0.1f);
  EXPECT_TRUE(out.IsSounding(139));

  WriteClip("Broken", "not a sound at all");
  // Built by hand because LoadClip gives none for a broken file, and the output has to meet one
  // here.
  engine::AudioClip broken{"Broken", root / "Audio" / "Broken.wav", 1, 1000, 1};
  out.Start(9, broken, 1.0f, false, 1.0f);
  out.Start(10, broken, 1.0f, false, 1.0f);
  EXPECT_FALSE(out.IsSounding(9));
  int warnings = 0;
  for (const auto& text : log.texts()) warnings += text.find("\"Broken\" plays silence") != std::string::npos;
  // Two starts of the same broken clip, but one warning: the output must not repeat it for each
  // sound.
  EXPECT_EQ(warnings, 1);
  out.Close();
  EXPECT_FALSE(out.isOpen());
}

}  // namespace
