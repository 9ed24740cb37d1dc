#pragma once

#include <string>

#include "generated/MetaEntity.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "platform/engine/Event.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class IMediationAdapter;

// A button that plays a rewarded advert and raises `Watched` once the reward
// is earned. A player without adverts earns it at once, without a video.
class RewardedVideoViewModel final : public ViewModelBase, public IAnyAdFreeListener, public IAnyAdFreeRemovedListener {
  ENGINE_REFLECT(RewardedVideoViewModel)
  // The advert placement this button reports.
  std::string rewardedType;
  bool showConfirmationPopup = false;
  std::string confirmationPopupDescription;
  engine::Event<> Watched;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsAdFree() const { return isAdFree_; }
  bool IsVideoReady() const { return isVideoReady_; }

  // The button's command: plays at once, or after the player confirmed.
  void PlayVideo();
  void SetRewardedType(const std::string& type) { rewardedType = type; }

  void OnAnyAdFree(MetaEntity*) override { UpdateAdFreeStatus(); }
  void OnAnyAdFreeRemoved(MetaEntity*) override { UpdateAdFreeStatus(); }

 private:
  void UpdateVideoReady();
  void UpdateAdFreeStatus();
  void Play();
  void Earn();

  void ListenForLoads();
  void StopListeningForLoads();

  entities::EntityHandle<MetaEntity> listener_;
  IMediationAdapter* mediation_ = nullptr;  // whose loads it listens to
  int loadedToken_ = 0;
  bool isAdFree_ = false;
  bool isVideoReady_ = false;
};
