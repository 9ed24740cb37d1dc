#pragma once

#include <cstdint>

#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/EntityHandle.h"
#include "platform/ui/TouchInput.h"
#include "ui/binding/ViewModelBase.h"

// The HUD's booster button and the panel of booster buttons it opens: which
// boosters this world allows, how many are ready, whether one runs.
class BoostersViewModel final : public ViewModelBase,
                                public IAnySeedRainListener,
                                public IAnyDoubleSeedListener,
                                public IAnyGiantBoosterListener,
                                public IAnyPlayerLevelListener {
  ENGINE_REFLECT(BoostersViewModel)
  engine::Ref<engine::GameObject> panel;
  // Each booster's button, shown while the world allows it; the badge while
  // one is ready and the lock below the unlock level. Each optional.
  engine::Ref<engine::GameObject> seedRainButton, doubleSeedButton, giantBoosterButton, readyBadge, lockedView;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool CanUseSeedRain() const { return canUse_[0]; }
  bool CanUseDoubleSeed() const { return canUse_[1]; }
  bool CanUseGiantBooster() const { return canUse_[2]; }
  int32_t ReadyBoosterCount() const { return readyCount_; }
  bool HasReadyBooster() const { return readyCount_ > 0; }
  bool IsLocked() const { return isLocked_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  bool HasActiveBoosters() const { return hasActive_; }

  void OpenBoosterPanel();
  // Stays open while a tutorial runs.
  void CloseBoosterPanel();
  void OpenBoosterInfoPopup();

  void OnAnySeedRain(MetaEntity*, float, BoosterState) override { Count(); }
  void OnAnyDoubleSeed(MetaEntity*, float, BoosterState) override { Count(); }
  void OnAnyGiantBooster(MetaEntity*, float, BoosterState) override { Count(); }
  void OnAnyPlayerLevel(MetaEntity*, int32_t currentLevel) override;

 protected:
  void OnDestroy() override;

 private:
  void Count();
  void ShowViews();
  void HidePanel();
  // A touch anywhere outside the booster view closes the panel.
  void OnFingerDown(const ui::Finger& finger);
  void ListenToFingers(bool listen);

  entities::EntityHandle<MetaEntity> listener_;
  bool canUse_[3] = {false, false, false};
  // Each booster's state at the last count: a start is heard once.
  bool wasActive_[3] = {false, false, false};
  int32_t readyCount_ = 0;
  bool isLocked_ = false;
  int32_t unlockLevel_ = 0;
  bool hasActive_ = false;
  bool listeningToFingers_ = false;
};
