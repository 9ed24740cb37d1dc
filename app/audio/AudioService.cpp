/*
 * Plays registered clips by key through audio sources that all sit on one persistent object.
 * OnInit has to run first, as it makes that object and the first channels. One-shot effects share
 * a pool of channels, while each looped key keeps its own, which is listed in the pool too so the
 * effects switch reaches it. The switches mute channels instead of stopping them; Disable pauses
 * the music and holds back a start asked for meanwhile.
 */
#include "app/audio/AudioService.h"

#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "save/persistence/ICorePersistenceService.h"

AudioService::AudioService(ICorePersistenceService* persistence) : corePersistence(persistence) {}

void AudioService::OnInit() {
  Dbg::Log("Initialization of Audio Service");
  // The switches are read before any channel exists, because NewEffectChannel takes its mute from
  // isEffectsEnabled.
  isMusicEnabled = corePersistence->Get(PERSISTENCY__MUSIC_ENABLED, true);
  isEffectsEnabled = corePersistence->Get(PERSISTENCY__EFFECTS_ENABLED, true);
  engine::GameObject* player = engine::GameObject::Create(kAudioPlayerName);
  player->engine().scenes().DontDestroyOnLoad(player);
  // Must be set before NewEffectChannel, which adds its channel to this object.
  audioPlayerGO = player;
  musicAudioSource = player->AddComponent<engine::AudioSource>();
  NewEffectChannel();
  loopableAudioSourceDict.clear();
  Status = ServiceStatus::INITIALIZED;
}

void AudioService::OnDestroy() {
  if (engine::GameObject* player = audioPlayerGO.get()) player->engine().DestroyImmediate(player);
  audioPlayerGO = nullptr;
  musicAudioSource = nullptr;
  effectAudioSources.clear();
  loopableAudioSourceDict.clear();
  audioClips.clear();
  Status = ServiceStatus::DESTROYED;
}

// Clips add up over several calls, while the groups are replaced whole; null groups leave none.
void AudioService::RegisterAudios(const std::vector<std::string>& keys, const AudioGroups* groups) {
  engine::Audio& audio = engine::Current().audio();
  for (const std::string& key : keys) {
    std::shared_ptr<const engine::AudioClip> clip = audio.LoadClip(key);
    if (!clip) continue;  // no such sound: it plays nothing
    // A repeated key throws midway: for keys a, b, a the first two stay registered and the old
    // groups stay in place.
    if (!audioClips.emplace(key, std::move(clip)).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
  }
  audioGroups = groups ? *groups : AudioGroups{};
}

std::shared_ptr<const engine::AudioClip> AudioService::Clip(const std::string& key) const {
  auto it = audioClips.find(key);
  if (it == audioClips.end()) {
    Dbg::Log("Audio Clips does not contain a clip with the key : " + key, "FFFF00");
    return nullptr;
  }
  return it->second;
}

const std::vector<std::string>* AudioService::Group(const std::string& groupKey) const {
  auto it = audioGroups.find(groupKey);
  if (it == audioGroups.end()) {
    Dbg::Log("Audio Groups does not contain a group with the key : " + groupKey, "FFFF00");
    return nullptr;
  }
  return &it->second;
}

engine::AudioSource* AudioService::MusicChannel() const { return musicAudioSource.get(); }

std::vector<engine::AudioSource*> AudioService::EffectChannels() const {
  std::vector<engine::AudioSource*> out;
  // References whose channel is gone are left out, so the list can be shorter than the pool.
  for (const auto& channel : effectAudioSources)
    if (engine::AudioSource* c = channel.get()) out.push_back(c);
  return out;
}

engine::AudioSource* AudioService::LoopChannel(const std::string& key) const {
  auto it = loopableAudioSourceDict.find(key);
  return it == loopableAudioSourceDict.end() ? nullptr : it->second.get();
}

engine::AudioSource* AudioService::NewEffectChannel() {
  engine::GameObject* player = audioPlayerGO.get();
  if (!player) {
    Dbg::LogError("The \"Audio Player\" object is gone; no effect channel can be made");
    return nullptr;
  }
  auto* channel = player->AddComponent<engine::AudioSource>();
  // EnableEffects reaches only channels that exist when it is called, so a new one has to take the
  // current switch itself.
  channel->SetMute(!isEffectsEnabled);
  effectAudioSources.emplace_back(channel);
  return channel;
}

// Pitch belongs to the whole channel, so changing it would bend sounds already playing there. With
// one channel busy at 1.0, another effect at 1.0 joins it, while one at 1.2 gets a second channel.
engine::AudioSource* AudioService::ChannelForPitch(float pitch) {
  for (const auto& ref : effectAudioSources) {
    engine::AudioSource* channel = ref.get();
    if (channel && (!channel->isPlaying() || channel->pitch() == pitch)) return channel;
  }
  return NewEffectChannel();
}

engine::AudioSource* AudioService::LoopChannelFor(const std::string& key) {
  // Reusing the key's channel keeps a repeated loop from sounding twice at once. If the channel is
  // gone, a new one replaces its entry.
  if (engine::AudioSource* channel = LoopChannel(key)) return channel;
  engine::AudioSource* channel = NewEffectChannel();
  if (channel) loopableAudioSourceDict[key] = channel;
  return channel;
}

bool AudioService::PlayMusic(const std::string& key, float volume) {
  std::shared_ptr<const engine::AudioClip> clip = Clip(key);
  if (!clip) return false;
  engine::AudioSource* music = MusicChannel();
  if (!music) return false;
  music->SetClip(std::move(clip));
  music->SetVolume(volume);
  music->SetLoop(true);
  // Music that is switched off still plays, muted, so EnableMusic can make it heard without a new
  // PlayMusic.
  music->SetMute(!isMusicEnabled);
  // While disabled, the clip and settings are already in place and only Play is put off; a later
  // PlayMusic simply replaces them.
  musicStartPending = isDisabled;
  if (!isDisabled) music->Play();
  return true;
}

bool AudioService::StopMusic() {
  // Forgets a start still waiting, or lifting the disable would begin music that was stopped.
  musicStartPending = false;
  if (engine::AudioSource* music = MusicChannel()) music->Stop();
  return true;
}

bool AudioService::PauseMusic() {
  if (engine::AudioSource* music = MusicChannel()) music->Pause();
  isPaused = true;
  return true;
}

bool AudioService::UnPauseMusic() {
  if (engine::AudioSource* music = MusicChannel()) music->UnPause();
  isPaused = false;
  return true;
}

// After Disable(true), PlayMusic("a") and Disable(false), the pending flag makes "a" start here,
// since unpausing alone does not start a clip that was never played.
bool AudioService::Disable(bool flag) {
  isDisabled = flag;
  if (flag) return PauseMusic();
  UnPauseMusic();
  if (musicStartPending) {
    musicStartPending = false;
    if (engine::AudioSource* music = MusicChannel()) music->Play();
  }
  return true;
}

bool AudioService::EnableMusic(bool flag) {
  isMusicEnabled = flag;
  corePersistence->Set(PERSISTENCY__MUSIC_ENABLED, flag);
  if (engine::AudioSource* music = MusicChannel()) music->SetMute(!flag);
  return true;
}

bool AudioService::PlayEffect(const std::string& key, float volume, float pitch) {
  if (!isEffectsEnabled) return false;
  std::shared_ptr<const engine::AudioClip> clip = Clip(key);
  if (!clip) return false;
  engine::AudioSource* channel = ChannelForPitch(pitch);
  if (!channel) return false;
  channel->SetPitch(pitch);
  // The volume goes with the single shot, not the channel, because other sounds may be sharing it.
  channel->PlayOneShot(std::move(clip), volume);
  return true;
}

bool AudioService::PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) {
  if (isDisabled || !isEffectsEnabled) return false;
  const std::vector<std::string>* group = Group(groupKey);
  if (!group) return false;
  if (group->empty()) {
    Dbg::LogWarning("Audio group \"" + groupKey + "\" has no clips");
    return false;
  }
  // Relies on Range leaving out its upper bound: a group of three clips draws 0, 1 or 2.
  const int32_t index = engine::Current().random().Range(0, static_cast<int32_t>(group->size()));
  PlayEffect((*group)[static_cast<size_t>(index)], volume, pitch);
  // True means a clip was chosen; PlayEffect's own result is not passed on.
  return true;
}

bool AudioService::PlayEffectFromGroup(const std::string& groupKey, int32_t index, float volume, float pitch) {
  if (isDisabled || !isEffectsEnabled) return false;
  const std::vector<std::string>* group = Group(groupKey);
  if (!group) return false;
  // A bad index throws, but only after the checks above: with effects off, any index just gives
  // false.
  if (index < 0 || static_cast<size_t>(index) >= group->size())
    throw std::out_of_range("Index " + std::to_string(index) + " is outside audio group \"" + groupKey + "\" of " +
                            std::to_string(group->size()) + " clips");
  PlayEffect((*group)[static_cast<size_t>(index)], volume, pitch);
  return true;
}

// The pitch is ignored for loops.
bool AudioService::PlayLoopEffect(const std::string& key, float volume, float) {
  if (!isEffectsEnabled) return false;
  std::shared_ptr<const engine::AudioClip> clip = Clip(key);
  if (!clip) return false;
  engine::AudioSource* channel = LoopChannelFor(key);
  if (!channel) return false;
  channel->SetClip(std::move(clip));
  channel->SetVolume(volume);
  channel->SetLoop(true);
  // Effects are known to be on here, as the first check has returned otherwise.
  channel->SetMute(false);
  channel->Play();
  return true;
}

bool AudioService::StopLoopEffect(const std::string& key, float, float) {
  if (engine::AudioSource* channel = LoopChannelFor(key)) channel->Stop();
  return true;
}

bool AudioService::EnableEffects(bool flag) {
  isEffectsEnabled = flag;
  corePersistence->Set(PERSISTENCY__EFFECTS_ENABLED, flag);
  for (engine::AudioSource* channel : EffectChannels()) channel->SetMute(!flag);
  return true;
}
