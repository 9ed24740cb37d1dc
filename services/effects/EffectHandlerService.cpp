/*
 * Gates sound effects by frame count before they reach the audio service, and pauses or resumes
 * the music around game moments. OnInit fills one table with the registered sound keys and group
 * names; a play looks its key up there, and TakeTurn decides from the stored frame whether it may
 * sound. Keys outside the table go straight to the audio service. Delayed plays enter through the
 * same methods when their timer fires, so they are gated at that moment and not when scheduled.
 * OnInit has to run first, because an empty table throttles nothing.
 */
#include "services/effects/EffectHandlerService.h"

#include <vector>

#include "framework/services/IAudioService.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/Engine.h"

namespace {

const std::vector<std::string>& SoundKeys() {
  static const std::vector<std::string> keys = {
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
  return keys;
}

// A function-local static, so the pointer OnInit passes on stays valid after that call returns.
const IAudioService::AudioGroups& SoundGroups() {
  static const IAudioService::AudioGroups groups = {
      {"Veggie-Pickup",
       {"Sounds/Board/Veggie-Pickup-1", "Sounds/Board/Veggie-Pickup-2", "Sounds/Board/Veggie-Pickup-3"}},
      {"Barn-Veggie-Fly",
       {"Sounds/Board/Barn-Veggie-Fly-1", "Sounds/Board/Barn-Veggie-Fly-2", "Sounds/Board/Barn-Veggie-Fly-3",
        "Sounds/Board/Barn-Veggie-Fly-4"}},
  };
  return groups;
}

}  // namespace

EffectHandlerService::EffectHandlerService(IAudioService* audio, IMonoService* mono)
    : audioService(audio), monoService(mono) {}

void EffectHandlerService::OnInit() {
  // Clips and groups have separate entries, so playing a clip through its group leaves the clip's
  // own entry alone. The start value 0 counts as a play at frame 0: with a limit of 5, no
  // registered sound plays before frame 6.
  for (const std::string& key : SoundKeys()) audioFrameDict[key] = 0;
  for (const auto& group : SoundGroups()) audioFrameDict[group.first] = 0;
  audioService->RegisterAudios(SoundKeys(), &SoundGroups());
  Status = ServiceStatus::INITIALIZED;
}

void EffectHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

// Needs a valid entry, not end(). A true result uses up the turn, so call it only when the sound
// will follow. With the last play at frame 100, frame 105 gives a difference of 5 and is refused,
// while 106 gives 6 and passes. A refusal leaves the stored frame unchanged, so repeated attempts
// cannot push the next play back.
bool EffectHandlerService::TakeTurn(std::map<std::string, int64_t>::iterator entry) {
  const int64_t frame = engine::Engine::Current().time().frameCount;
  if (static_cast<float>(frame - entry->second) <= minAudioFrameDiff) return false;
  entry->second = frame;
  return true;
}

void EffectHandlerService::PlayAudio(const std::string& key, float volume, float pitch) {
  auto entry = audioFrameDict.find(key);
  if (entry == audioFrameDict.end()) {
    audioService->PlayEffect(key, volume, pitch);
    return;
  }
  // Throttled sounds always play at full volume and normal pitch.
  if (TakeTurn(entry)) audioService->PlayEffect(key, 1, 1);
}

void EffectHandlerService::PlayAudioFromGroup(const std::string& groupKey, int32_t index, float volume, float pitch) {
  auto entry = audioFrameDict.find(groupKey);
  if (entry == audioFrameDict.end()) {
    audioService->PlayEffect(groupKey, volume, pitch);
    return;
  }
  // The turn belongs to the whole group: one clip holds back its siblings too, whichever index is
  // asked for.
  if (!TakeTurn(entry)) return;
  if (index == -1)
    audioService->PlayRandomEffectFromGroup(groupKey, 1, 1);
  else
    audioService->PlayEffectFromGroup(groupKey, index, 1, 1);
}

void EffectHandlerService::PlayAudioWithDelay(const std::string& key, float delay, float volume, float pitch) {
  // The callback owns copies of its arguments, since the caller's string may be gone by then, and
  // tests the token before it touches `this`.
  std::weak_ptr<int> alive = lifetime;
  monoService->DelayedCall(delay, engine::Action::From([this, alive, key, volume, pitch] {
                             if (!alive.expired()) PlayAudio(key, volume, pitch);
                           }));
}

void EffectHandlerService::PlayAudioFromGroupWithDelay(const std::string& key, float delay, int32_t index, float volume,
                                                       float pitch) {
  std::weak_ptr<int> alive = lifetime;
  monoService->DelayedCall(delay, engine::Action::From([this, alive, key, index, volume, pitch] {
                             if (!alive.expired()) PlayAudioFromGroup(key, index, volume, pitch);
                           }));
}

void EffectHandlerService::PlayAudioWithFrameDelay(const std::string& key, int32_t frameCount, float volume,
                                                   float pitch) {
  PlayAudioWithDelay(key, static_cast<float>(frameCount), volume, pitch);
}

void EffectHandlerService::PlayHapticWithDelay(const std::string&, float delay) {
  monoService->DelayedCall(delay, engine::Action::From([] {}));
}

void EffectHandlerService::PlayHapticWithFrameDelay(const std::string& type, int32_t frameCount) {
  PlayHapticWithDelay(type, static_cast<float>(frameCount));
}

// Only pauses; no resume is scheduled here.
void EffectHandlerService::LevelCompleteEffect() { audioService->PauseMusic(); }

void EffectHandlerService::OutOfMovesEffect() { audioService->PauseMusic(); }

void EffectHandlerService::AddMovesEffect() {
  // The audio service outlives the game services.
  monoService->DelayedCall(0.75f, engine::Action::From([audio = audioService] { audio->UnPauseMusic(); }));
}

void EffectHandlerService::PauseMusicFor(float seconds) {
  audioService->PauseMusic();
  // Captures the audio pointer and not `this`, so the music still resumes if this service is
  // destroyed during the pause.
  monoService->DelayedCall(seconds, engine::Action::From([audio = audioService] { audio->UnPauseMusic(); }));
}

void EffectHandlerService::ChapterCompleteEffect() { PauseMusicFor(1.25f); }

void EffectHandlerService::ChapterUnlockEffect() { PauseMusicFor(2.0f); }

// Matches "gold" anywhere in the id, in lower case only: "gold_pack" gets the coin sound,
// "Gold_pack" the pack sound.
void EffectHandlerService::PlayPurchaseEffects(const std::string& productId) {
  PlayAudio(productId.find("gold") != std::string::npos ? "Sounds/UI/Coin-Purchased" : "Sounds/UI/Pack-Purchased", 1,
            1);
}
