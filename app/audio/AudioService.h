#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/services/IAudioService.h"
#include "platform/engine/Object.h"

class ICorePersistenceService;

namespace engine {
struct AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

// The sound player over the engine's channels, all on the persistent object
// "Audio Player": one looping music channel, a pool of one-shot effect
// channels (one pitch per playing channel), one looping channel per looped
// clip, and the music and effects switches, kept in core persistence.
class AudioService final : public AbstractService, public IAudioService {
 public:
  static constexpr const char* PERSISTENCY__MUSIC_ENABLED = "is_music_enabled";
  static constexpr const char* PERSISTENCY__EFFECTS_ENABLED = "is_effects_enabled";
  static constexpr const char* kAudioPlayerName = "Audio Player";

  explicit AudioService(ICorePersistenceService* corePersistence);

  // Reads the switches (a stored value that is not a truth value counts as
  // on, with a logged error) and makes the channels.
  void OnInit() override;
  // Destroys the "Audio Player" object, and with it every sound.
  void OnDestroy() override;

  void RegisterAudios(const std::vector<std::string>& keys, const AudioGroups* groups) override;
  bool PlayMusic(const std::string& key, float volume) override;
  bool Disable(bool flag) override;
  bool StopMusic() override;
  bool PauseMusic() override;
  bool UnPauseMusic() override;
  bool EnableMusic(bool flag) override;
  bool IsMusicEnabled() override { return isMusicEnabled; }
  bool PlayEffect(const std::string& key, float volume, float pitch) override;
  bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) override;
  bool PlayEffectFromGroup(const std::string& groupKey, int32_t index, float volume, float pitch) override;
  bool PlayLoopEffect(const std::string& key, float volume, float pitch) override;
  bool StopLoopEffect(const std::string& key, float volume, float pitch) override;
  bool EnableEffects(bool flag) override;
  bool IsEffectsEnabled() override { return isEffectsEnabled; }

  bool IsRegistered(const std::string& key) const { return audioClips.contains(key); }
  const AudioGroups& Groups() const { return audioGroups; }
  bool IsDisabled() const { return isDisabled; }
  bool IsPaused() const { return isPaused; }
  // Null before OnInit and after OnDestroy.
  engine::AudioSource* MusicChannel() const;
  // The effect channels in order of creation, looping channels included.
  std::vector<engine::AudioSource*> EffectChannels() const;
  engine::AudioSource* LoopChannel(const std::string& key) const;

 private:
  // The first effect channel that is silent or plays at exactly this pitch;
  // a new one when none is.
  engine::AudioSource* ChannelForPitch(float pitch);
  engine::AudioSource* LoopChannelFor(const std::string& key);
  engine::AudioSource* NewEffectChannel();
  // The clip, or null with the log line of an unknown key.
  std::shared_ptr<const engine::AudioClip> Clip(const std::string& key) const;
  // The group's clip keys, or null with the log line of an unknown group.
  const std::vector<std::string>* Group(const std::string& groupKey) const;

  std::map<std::string, std::shared_ptr<const engine::AudioClip>> audioClips;
  AudioGroups audioGroups;
  engine::Ref<engine::AudioSource> musicAudioSource;
  std::vector<engine::Ref<engine::AudioSource>> effectAudioSources;
  std::map<std::string, engine::Ref<engine::AudioSource>> loopableAudioSourceDict;
  engine::Ref<engine::GameObject> audioPlayerGO;
  bool isMusicEnabled = true;
  bool isEffectsEnabled = true;
  bool isDisabled = false;
  bool isPaused = false;
  // Music asked for while disabled: it starts when the mute is lifted.
  bool musicStartPending = false;
  ICorePersistenceService* corePersistence;
};
