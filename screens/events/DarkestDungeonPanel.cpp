/*
 * Backs the HUD of a dungeon run: it turns the hero's state into bound texts and flags, and swaps
 * the strip of collected rewards once a reward icon in flight has landed. OnBeforeAppear registers
 * a listener entity and runs the four refresh steps; a hero change runs them again, this time also
 * redirecting flights. Torch, chance, room and button values change at once, whereas the strip of
 * an active panel goes through pending_ and is applied by Update. So collected_ holds the strip as
 * last applied and lags behind the run's rewards while a bundle is pending.
 */
#include "screens/events/DarkestDungeonPanel.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/lists/ListController.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "screens/events/DarkestDungeonPopups.h"
#include "screens/events/RoadBoardPanel.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"

namespace {

namespace DDX = DarkestDungeonExtensions;

}  // namespace

// The table is a function-local static, built on the first call and shared afterwards. The
// property names are the same strings that the refresh methods pass to OnPropertyChanged, so a
// rename has to be made in both places.
const engine::FieldTable<DarkestDungeonPanel>& DarkestDungeonPanel::Fields() {
  using T = DarkestDungeonPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<UIPanelProperties>::Fields())
                                                 .Field("rewardsList", &T::rewardsList)
                                                 .Field("rewardsLastObj", &T::rewardsLastObj)
                                                 .Property("CollectedRewards", &T::CollectedRewards)
                                                 .Property<const std::string&>("TorchPercentage", &T::TorchPercentage)
                                                 .Property("TorchPercentageNormalized", &T::TorchPercentageNormalized)
                                                 .Property<const std::string&>("EnemyChance", &T::EnemyChance)
                                                 .Property("Room", &T::Room)
                                                 .Property("CanShowRefreshButton", &T::CanShowRefreshButton)
                                                 .Method("ReplenishTorch", &T::ReplenishTorch)
                                                 .Method("OpenGetMorePopup", &T::OpenGetMorePopup)
                                                 .Method("OpenInfoPopup", &T::OpenInfoPopup)
                                                 .Method("BackToMain", &T::BackToMain);
  return table;
}

std::string DarkestDungeonPanel::Percentage(double share) {
  // nearbyint rounds halves to the even neighbour.
  return std::to_string(CheckedCast<int64_t>(std::nearbyint(share * 100))) + "%";
}

void DarkestDungeonPanel::OnBeforeAppear() {
  // If the panel appears again while the handle still resolves, the present listener entity is
  // kept, so a hero change is not reported twice.
  if (gameListener_.Get() == nullptr) {
    GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
    listener->AddAnyDarkestDungeonHeroListener(static_cast<IAnyDarkestDungeonHeroListener*>(this));
    gameListener_ = entities::EntityHandle<GameEntity>(listener);
  }
  UpdateRewards(true);
  UpdateTorchPercentage();
  // Has to run before UpdateButtonStatus, which reads the room_ set here.
  UpdateRoom();
  UpdateButtonStatus();
}

// Destroying the entity takes the hero listener with it. A bundle still waiting is dropped, since
// the next OnBeforeAppear reads the rewards afresh.
void DarkestDungeonPanel::OnAfterDisappear() {
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  gameListener_.Reset();
  hasPending_ = false;
  awaited_.reset();
}

void DarkestDungeonPanel::OnAnyDarkestDungeonHero(GameEntity*, int32_t, float,
                                                  const std::vector<DarkestDungeonHeroComponent_CollectedReward>&,
                                                  int32_t, const DarkestDungeonHeroComponent_Data&) {
  UpdateRewards(false);
  UpdateTorchPercentage();
  UpdateRoom();
  UpdateButtonStatus();
}

// Picks a target cell for the new bundle, bends matching icons in flight towards it, then queues
// or applies the bundle. The target is read in three ways: an index inside collected_ is a cell
// already shown, one at or past its end stands for a reward not yet shown, and a negative one
// leaves id empty, so no flight is touched. With three cells shown, target 1 takes the id of the
// second cell, while target 3 searches the bundle for the first id missing from the strip.
void DarkestDungeonPanel::UpdateRewards(bool isInit) {
  const RewardHelper::RewardData bundle = DDX::GetCurrentRewards();
  const int32_t target = RoadBoardPanel::GetRewardTarget(collected_, bundle);
  std::vector<std::shared_ptr<FlyingObjectData>> redirected;
  std::string id;
  if (target >= 0 && target < static_cast<int32_t>(collected_.size())) {
    id = collected_[static_cast<size_t>(target)].first;
  } else if (target >= 0) {
    for (const auto& [rewardId, entry] : bundle.allRewards) {
      bool known = false;
      for (const auto& cell : collected_) known = known || cell.first == rewardId;
      if (!known) {
        id = rewardId;
        break;
      }
    }
  }
  const ConfigEntity* config = id.empty() ? nullptr : ConfigManager::GetConfig(id);
  auto* module = UIManager::GetInstance() != nullptr ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  if (!isInit && config != nullptr && config->hasCurrencyConfig() && module != nullptr) {
    // Only flights already on their way are redirected into the strip.
    if (const auto* flying = module->GetFlyingObjectsWithId(config->currencyConfig().floatingImageAsset)) {
      auto* cameras = UIManager::GetModule<UICameraModule>();
      engine::Camera* uiCamera = cameras != nullptr ? cameras->camera.get() : nullptr;
      engine::GameObject* cell = nullptr;
      // A reward without a cell has a target at or past the list's length, so its flight ends at
      // rewardsLastObj instead. The target cannot be negative here, because that leaves config
      // null.
      if (rewardsList && target < static_cast<int32_t>(rewardsList->Length()))
        cell = rewardsList->Item(static_cast<size_t>(target)).SceneObject();
      if (cell == nullptr) cell = rewardsLastObj.get();
      for (const auto& flight : *flying) {
        if (!flight) continue;
        if (uiCamera != nullptr && cell != nullptr)
          flight->endViewportPosition = uiCamera->WorldToViewportPoint(cell->position());
        flight->targetId.clear();
        redirected.push_back(flight);
      }
    }
  }
  // An active panel leaves the swap to Update, even on init, where awaited_ is null and the next
  // Update applies the bundle. Another hero change before the swap overwrites both the bundle and
  // the awaited flight, so the newest rewards win.
  if (gameObject() != nullptr && gameObject()->activeInHierarchy()) {
    pending_ = bundle;
    hasPending_ = true;
    awaited_ = redirected.empty() ? nullptr : redirected.front();
  } else {
    ReplaceStrip(bundle);
  }
}

void DarkestDungeonPanel::Update() {
  if (hasPending_ && (awaited_ == nullptr || awaited_->isReached)) {
    hasPending_ = false;
    awaited_.reset();
    ReplaceStrip(pending_);
  }
}

void DarkestDungeonPanel::ReplaceStrip(const RewardHelper::RewardData& bundle) {
  collected_ = bundle.allRewards;
  cells_.Set(collected_);
  OnPropertyChanged("CollectedRewards");
  // Done after the notification, so that cells the list adds in response to it do not end up
  // behind this object.
  if (rewardsLastObj) rewardsLastObj->SetAsLastSibling();
}

void DarkestDungeonPanel::UpdateTorchPercentage() {
  const GameEntity* hero = DDX::Hero();
  // Without a hero the torch counts as 0, shown as "0%".
  const float torch = hero != nullptr ? hero->darkestDungeonHero().remainingTorch : 0.f;
  torchPercentage_ = Percentage(torch);
  torchNormalized_ = torch;
  OnPropertyChanged("TorchPercentage");
  OnPropertyChanged("TorchPercentageNormalized");
  // The placeholder stays when no chance is known. A protector count of 1 or more shows "0%"
  // whatever the normal room chance is; otherwise a chance of 0.25 shows as "25%".
  enemyChance_ = "-%";
  if (hero != nullptr && hero->darkestDungeonHero().enemyProtector >= 1) {
    enemyChance_ = "0%";
  } else if (const std::optional<float> chance = DDX::NormalRoomEnemyChance()) {
    enemyChance_ = Percentage(*chance);
  }
  OnPropertyChanged("EnemyChance");
}

void DarkestDungeonPanel::UpdateRoom() {
  const GameEntity* hero = DDX::Hero();
  room_ = hero != nullptr ? hero->darkestDungeonHero().roomIndex : 0;
  OnPropertyChanged("Room");
}

void DarkestDungeonPanel::UpdateButtonStatus() {
  TutorialService* tutorial =
      GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::Tutorial) : nullptr;
  const bool flowDone = tutorial != nullptr && tutorial->IsFlowCompleted(kTorchFlow);
  // Either condition is enough: in room 3 the button still needs the finished flow, from room 4 on
  // it shows regardless. Without the tutorial service only the room number decides.
  canShowRefresh_ = flowDone || room_ > kTutorialRooms;
  OnPropertyChanged("CanShowRefreshButton");
}

// A full torch (1 or more) is left alone, so no torch is spent on it. The tutorial event is sent
// only when UseTorch reports success.
void DarkestDungeonPanel::ReplenishTorch() {
  const GameEntity* hero = DDX::Hero();
  if (hero == nullptr || hero->darkestDungeonHero().remainingTorch >= 1) return;
  if (DDX::UseTorch()) TutorialEvents::DarkestDungeonTorchUsed.SendEvent();
}

void DarkestDungeonPanel::OpenGetMorePopup() {
  // With the leave button hidden, the torch popup closes itself as soon as a currency change shows
  // that a torch is owned.
  UIViews::Popup::DarkestDungeonTorch.Show([](DarkestDungeonTorchPopupProperties& p) { p.leaveButtonVisible = false; });
}

void DarkestDungeonPanel::OpenInfoPopup() { UIViews::Popup::DarkestDungeonRoomInfo.Show(); }

void DarkestDungeonPanel::BackToMain() {
  UIViews::Popup::DarkestDungeonQuit.Show([](DarkestDungeonQuitPopupProperties& p) { p.isQuit = true; });
}
