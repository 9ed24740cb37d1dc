#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/GameEntity.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"

class ListController;
class RewardViewModel;
namespace engine {
class GameObject;
}
namespace ui {
class Image;
}

// One prize of the one-armed bandit: its previewed reward, the light that
// runs over it during a spin and the marker of a prize won.
class DarkestDungeonGamblerRewardController final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(DarkestDungeonGamblerRewardController)
  engine::Ref<RewardViewModel> rewardViewModel;
  engine::Ref<ui::Image> indicator;
  engine::Ref<engine::GameObject> pickedSceneObject;

  void Init(const DarkestDungeonGamblerComponent_Reward& entry);
  void PickReward();
  // Lights the cell at once and fades it out over `duration` after `delay`.
  void Animate(float duration, float delay);
  void Destroy();

  bool IsPicked() const;
  bool IsLit() const;
  void Update() override;

 private:
  void SetIndicator(bool visible, float alpha);

  float delayLeft_ = 0, fadeLeft_ = 0, fadeDuration_ = 0;
  bool animating_ = false;
};

// The one-armed bandit: each spin for diamonds lights the open prizes in
// turn, slows down and stops on one, which joins the run's rewards.
class DarkestDungeonGamblerPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DarkestDungeonGamblerPopup)
  static constexpr const char* kShopSource = "darkest_dungeon_bandit";
  static constexpr float kLandSeconds = 0.6f;

  engine::Ref<ListController> listController;

  const std::string& Cost() const { return cost_; }
  bool CanPick() const;
  std::vector<int32_t> PickedIndices() const;
  bool IsSpinning() const { return spinning_; }

  void PickReward();

  // One highlight step of a spin: the position among the open cells and
  // the step's delay (the step lasts twice that).
  struct Step {
    int32_t open;
    float delay;
  };
  // The steps before landing on open[k]: none with one cell open.
  static std::vector<Step> SpinSteps(int32_t openCount, int32_t k);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void RefreshCost();
  void Spin();
  engine::Routine SpinSequence();
  void SetInputBlocked(bool blocked);
  DarkestDungeonGamblerRewardController* Cell(int32_t index) const;

  std::string cost_;
  bool spinning_ = false;
};

// The trader sells one torch, one magical key and one fireball scroll.
class DarkestDungeonTraderPopup final : public UIPopup<UIPopupProperties>, public IDarkestDungeonTraderListener {
  ENGINE_REFLECT(DarkestDungeonTraderPopup)
  static constexpr const char* kShopSource = "darkest_dungeon_trader";
  ~DarkestDungeonTraderPopup() override;

  const std::string& TorchCost() const { return torchCost_; }
  const std::string& MagicalKeyCost() const { return magicalKeyCost_; }
  const std::string& FireballCost() const { return fireballCost_; }
  bool TorchPurchased() const { return torchPurchased_; }
  bool MagicalKeyPurchased() const { return magicalKeyPurchased_; }
  bool FireballPurchased() const { return fireballPurchased_; }

  void PurchaseTorch();
  void PurchaseMagicalKey();
  void PurchaseFireball();

  void OnDarkestDungeonTrader(GameEntity* entity, double torchCost, double magicalKeyCost, double fireballCost,
                              bool torchPurchased, bool magicalKeyPurchased, bool fireballPurchased) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  enum class Good { Torch, MagicalKey, Fireball };
  void Purchase(Good good);
  void RefreshStatus();
  void StopListening();

  entities::EntityHandle<GameEntity> trader_;
  std::string torchCost_, magicalKeyCost_, fireballCost_;
  bool torchPurchased_ = false, magicalKeyPurchased_ = false, fireballPurchased_ = false;
};
