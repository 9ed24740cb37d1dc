#pragma once

#include <functional>
#include <string>

#include "generated/game/events/treasure_mine/treasure_mine.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

class RewardViewModel;
namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

// One chest slot of the mine's floor: a closed chest of its pool's look, and
// behind it a reward previewed with the slot's seed, or a skeleton. Chest
// pictures come from and go back to the scene-object pool.
class TreasureMineRewardController final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(TreasureMineRewardController)
  engine::Ref<RewardViewModel> rewardViewModel;
  engine::Ref<engine::GameObject> enemy;
  engine::Ref<engine::GameObject> chestContainer;
  engine::Ref<engine::GameObject> costContainer;
  engine::Ref<ui::Text> costText;
  engine::Ref<engine::GameObject> vfx;
  // What a tap on the slot asks its floor to do.
  std::function<void(TreasureMineRewardController*)> onSelected;

  bool IsReward() const { return !isEnemy_; }
  bool IsPurchasable() const { return isPurchasable_; }
  const TreasureMineComponent_RewardData& Reward() const { return reward_; }
  RewardViewModel* GetRewardViewModel() const;

  void SetReward(const TreasureMineComponent_RewardData& reward);
  void SetEnemy(const std::string& rarity);
  // The reward picture grows to twice its size.
  void ScaleContent();
  // The chosen chest opens.
  void Claim();
  // A chest left on the floor shows what it held.
  void MakeVisible();
  void MakePurchasable(double cost);
  void Destroy();
  // The slot's button.
  void Select();

 private:
  void ReplaceChest(const std::string& rarity);
  void ShowContent();

  TreasureMineComponent_RewardData reward_;
  engine::Ref<engine::GameObject> chest_;
  bool isEnemy_ = false;
  bool isPurchasable_ = false;
};
