#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/services/AbstractService.h"

class IAudioService;
class IMonoService;

// Plays the game's sound effects and music cues through the audio service.
// Registered sounds are throttled: a key plays again only when more than
// `minAudioFrameDiff` frames have passed since it last played. Haptics have
// entry points and no effect.
class EffectHandlerService final : public AbstractService {
 public:
  EffectHandlerService(IAudioService* audioService, IMonoService* monoService);

  // Registers every sound key and the two groups with the audio service.
  void OnInit() override;
  void OnDestroy() override;

  void PlayAudio(const std::string& key, float volume = 1, float pitch = 1);
  void PlayStandartEffect(const std::string& key, float volume = 1, float pitch = 1) { PlayAudio(key, volume, pitch); }
  // Index -1: a random clip of the group.
  void PlayAudioFromGroup(const std::string& groupKey, int32_t index = -1, float volume = 1, float pitch = 1);
  void PlayEffectFromGroup(const std::string& groupKey, int32_t index = -1, float volume = 1, float pitch = 1) {
    PlayAudioFromGroup(groupKey, index, volume, pitch);
  }
  void PlayAudioWithDelay(const std::string& key, float delay, float volume = 1, float pitch = 1);
  void PlayAudioFromGroupWithDelay(const std::string& key, float delay, int32_t index = -1, float volume = 1,
                                   float pitch = 1);
  // Counts seconds, like the other delayed forms; nothing calls it.
  void PlayAudioWithFrameDelay(const std::string& key, int32_t frameCount, float volume = 1, float pitch = 1);

  void PlayHaptic(const std::string&) {}
  void PlayHapticWithDelay(const std::string& type, float delay);
  void PlayHapticWithFrameDelay(const std::string& type, int32_t frameCount);

  void LevelCompleteEffect();
  void OutOfMovesEffect();
  void AddMovesEffect();
  void ChapterCompleteEffect();
  void ChapterUnlockEffect();
  void PlayMetaUnlockEffect() {}
  void PlayPurchaseEffects(const std::string& productId);

 private:
  // Pauses the music now and resumes it `seconds` later.
  void PauseMusicFor(float seconds);
  // True (and the frame recorded) when a throttled key may play now.
  bool TakeTurn(std::map<std::string, int64_t>::iterator entry);

  IAudioService* audioService;
  IMonoService* monoService;
  std::map<std::string, int64_t> audioFrameDict;
  float minAudioFrameDiff = 5;
  // Delayed plays hold a weak reference, so one that fires after this
  // service is gone does nothing.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
