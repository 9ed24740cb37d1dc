/*
 * Switches one slot between a closed chest and what lies behind it. SetReward and SetEnemy prepare
 * the closed state: they hide content, cost and effect, and ReplaceChest brings in a pooled chest
 * for the rarity. Claim and MakeVisible both go through ShowContent, which hides the chest and
 * lets isEnemy_ decide whether the enemy object or the reward picture appears. The chest in chest_
 * is on loan from the pool, so it is handed back before another is taken and again in Destroy.
 */
#include "game/events/treasure_mine/TreasureMineRewardController.h"

#include "core/rewards/RewardHelper.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr float kScaleSeconds = 0.4f;

// A reference that is not set is skipped, so a slot can do without the optional objects.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

const engine::FieldTable<TreasureMineRewardController>& TreasureMineRewardController::Fields() {
  using T = TreasureMineRewardController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("rewardViewModel", &T::rewardViewModel)
                                                 .Field("enemy", &T::enemy)
                                                 .Field("chestContainer", &T::chestContainer)
                                                 .Field("costContainer", &T::costContainer)
                                                 .Field("costText", &T::costText)
                                                 .Field("vfx", &T::vfx)
                                                 .Method("Select", &T::Select);
  return table;
}

RewardViewModel* TreasureMineRewardController::GetRewardViewModel() const { return rewardViewModel.get(); }

void TreasureMineRewardController::SetReward(const TreasureMineComponent_RewardData& reward) {
  isEnemy_ = false;
  isPurchasable_ = false;
  reward_ = reward;
  FunctionData preview;
  // The view model is tested first, so no preview is run when there is nothing to show it in.
  if (rewardViewModel && TreasureMineExtensions::RunReward(reward, true, preview)) {
    const RewardHelper::RewardData data = RewardHelper::GetRewardData(&preview);
    // One picture stands for the whole reward: the first entry is shown and further ones are
    // ignored. With no entries the view model keeps what it held before.
    if (!data.allRewards.empty()) rewardViewModel->Initialize(data.allRewards.front());
  }
  if (rewardViewModel) {
    rewardViewModel->gameObject()->SetActive(false);
    // ScaleContent leaves the picture at twice its size, so a slot that is filled again has to
    // start from one.
    rewardViewModel->gameObject()->SetLocalScale(engine::Vec3::One());
    rewardViewModel->gameObject()->SetLocalPosition({0, 0, 0});
  }
  Show(enemy, false);
  Show(costContainer, false);
  ReplaceChest(reward.rarity);
  if (vfx) {
    vfx->SetLocalPosition({0, 0, 0});
    vfx->SetActive(false);
  }
}

void TreasureMineRewardController::SetEnemy(const std::string& rarity) {
  isEnemy_ = true;
  isPurchasable_ = false;
  if (rewardViewModel) {
    rewardViewModel->gameObject()->SetActive(false);
    rewardViewModel->gameObject()->SetLocalScale(engine::Vec3::One());
  }
  Show(enemy, false);
  Show(costContainer, false);
  ReplaceChest(rarity);
  // The new value is built in full before it is assigned, so it can still read the rewardId of the
  // old one. The enemy slot thus keeps the slot's last rewardId, with the new rarity and a zero in
  // the third field.
  reward_ = TreasureMineComponent_RewardData{rarity, reward_.rewardId, 0};
  Show(vfx, false);
}

// Returns the current chest and takes one for the rarity. When the rarity has no pool config, or
// the pool gives no object, the slot stays without a chest and chest_ is null.
void TreasureMineRewardController::ReplaceChest(const std::string& rarity) {
  SceneObjectPool& pool = SceneObjectPool::Instance();
  if (chest_) pool.PoolSceneObject(chest_.get());
  // Cleared before the early returns below, otherwise a later call would hand the same chest to
  // the pool a second time.
  chest_ = nullptr;
  const TreasureMineRewardPoolConfig* config = TreasureMineExtensions::Pool(rarity);
  if (config == nullptr) return;
  engine::GameObject* chest = pool.GetSceneObject(config->chestPrefab);
  if (chest == nullptr) return;
  // Without a container the chest hangs directly under the slot's own object.
  chest->SetParent(chestContainer ? chestContainer.get() : gameObject(), false);
  if (auto* rect = chest->GetComponent<ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  chest->SetActive(true);
  chest_ = engine::Ref<engine::GameObject>(chest);
}

void TreasureMineRewardController::ScaleContent() {
  if (rewardViewModel) tween::Scale(rewardViewModel->gameObject(), {2, 2, 1}, kScaleSeconds);
}

void TreasureMineRewardController::ShowContent() {
  Show(chest_, false);
  Show(costContainer, false);
  // The flag comes from whichever of SetReward and SetEnemy ran last, so one of them has to run
  // before the slot is opened.
  if (isEnemy_)
    Show(enemy, true);
  else if (rewardViewModel)
    rewardViewModel->gameObject()->SetActive(true);
}

void TreasureMineRewardController::Claim() {
  Show(vfx, true);
  ShowContent();
}

void TreasureMineRewardController::MakeVisible() {
  ShowContent();
  Show(vfx, true);
}

// Must follow SetReward or SetEnemy, since both hide the cost and clear the purchasable flag.
void TreasureMineRewardController::MakePurchasable(double cost) {
  Show(costContainer, true);
  if (costText) costText->SetText(UIHelper::FormatCurrency("diamond", cost));
  isPurchasable_ = true;
}

void TreasureMineRewardController::Destroy() {
  if (chest_) SceneObjectPool::Instance().PoolSceneObject(chest_.get());
  // With the reference cleared, a second Destroy does not pool the chest again.
  chest_ = nullptr;
  if (!isEnemy_ && rewardViewModel) rewardViewModel->Destroy();
}

void TreasureMineRewardController::Select() {
  // Calling an empty std::function throws, so a slot nobody listens to ignores the tap.
  if (onSelected) onSelected(this);
}
