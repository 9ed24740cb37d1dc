/*
 * Presents a level-up and lines up what follows it. OnBeforeAppear works out the plant, the board
 * change and the rewards and tells the bindings; OnAfterAppear then sets the camera size.
 * ClosePopup collects the rewards and pushes the follow-up steps onto one action queue:
 * animations, booster introductions, camera tours, an offer, a survey and the rating prompt. It
 * relies on the plant and land flags left by OnBeforeAppear, so that has to run first. Queued
 * steps run after the popup has moved on, so they carry copies of what they need.
 */
#include "screens/popups/LevelUpPopup.h"

#include <functional>
#include <optional>
#include <utility>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/MoveCameraAction.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/camera/CameraExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/tutorial/ITutorialService.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/lists/ListController.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/engagement/surveys/surveys.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/popups/LevelUpBoards.h"
#include "screens/popups/SurveyPopupProperties.h"
#include "screens/world/LevelBottomPanel.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/engagement/ab_tests/ICrmService.h"
#include "services/engagement/notifications/INotificationHandler.h"
#include "services/engagement/rate/IRateHandler.h"
#include "services/engagement/surveys/ISurveyHandler.h"
#include "services/engagement/surveys/SurveyService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// Explicit instantiations: the compiler emits the members of both base templates for these
// properties in this file.
template class UIFrame<LevelUpPopupProperties>;
template class UIPopup<LevelUpPopupProperties>;

namespace {

constexpr const char* kTourPanels = "PanelBases/Empty";
constexpr float kTourZoom = 5;
constexpr float kTourSpeed = 10;
constexpr float kTourMaxSeconds = 0.5f;
constexpr const char* kSurveySource = "Survey";

// A game service, or null where the game's services are not built (tests of
// the popup alone).
template <class T>
T* Service() {
  // The IsInitialized test comes first, so no getter is tried before the services exist. Callers
  // must handle null.
  return GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::GetService<T>) : nullptr;
}

// Wraps a plain step as a queue action. The step is stored and run later, so its lambda must own
// what it captures; a reference to a local would dangle by then.
std::unique_ptr<AbstractAction> Do(std::function<void()> step) {
  return std::make_unique<CallbackAction>([step = std::move(step)] {
    step();
    return true;
  });
}

// Booster introductions: tutorial flow, analytics name, the tutorial event
// that starts the flow, unlock level.
struct Booster {
  const char* flow;
  const char* analytics;
  const TutorialEventOfNoData* ready;
  // A plain function pointer, which the lambdas below fit because they capture nothing. They
  // return nullopt when the configuration is absent, and nullopt equals no level, so such a
  // booster is never introduced.
  std::optional<int32_t> (*unlockLevel)(const ConfigContext&);
};
const Booster kBoosters[] = {
    {"seed_rain_booster", "seed_rain", &TutorialEvents::SeedRainReady,
     [](const ConfigContext& c) {
       return c.hasSeedRainConfig() ? std::optional(c.seedRainConfig().unlockLevel) : std::nullopt;
     }},
    {"double_seed_booster", "double_seed", &TutorialEvents::DoubleSeedReady,
     [](const ConfigContext& c) {
       return c.hasDoubleSeedConfig() ? std::optional(c.doubleSeedConfig().unlockLevel) : std::nullopt;
     }},
    {"giant_booster", "giant_booster", &TutorialEvents::GiantBoosterReady,
     [](const ConfigContext& c) {
       return c.hasGiantBoosterConfig() ? std::optional(c.giantBoosterConfig().unlockLevel) : std::nullopt;
     }},
};

// The A/B variants of the level-6 offer, in the order they are asked.
struct OfferVariant {
  const char* test;
  const char* variant;
  const char* offer;  // none: the boosted-spawn popup
};
// Order matters: QueueOffer stops at the first variant the player is in, so a player in both the
// first and the last row is considered for the dispenser offer and not for the boosted-spawn
// popup.
const OfferVariant kOfferVariants[] = {
    {"dv-first-time-dispenser-test", "dv-ftd-pet-mount", "dv_iap_dispenser_offer_a"},
    {"dv-first-time-dispenser-test", "dv-ftd-growth", "dv_iap_dispenser_offer_b"},
    {"dv-boosted-spawn-popup-test", "dv-bspt-variant", nullptr},
};
// Compared with <=, so indexes up to and including 2 still get the popup and 3 does not.
constexpr int32_t kBoostedSpawnLastTier = 2;

// The camera's look at `target` and back to the hero, with the HUD hidden.
void QueueTour(ActionQueue& queue, engine::Vec3 target) {
  // Input block, camera lock and panel change are undone at the end in reverse order. Keep the
  // pairs together: a tour that lost its last steps would leave the player with a locked camera
  // and no input.
  queue.Push(std::make_unique<BlockInputAction>());
  queue.Push(Do([] { CameraExtensions::LockCamera(Contexts::sharedInstance().game()); }));
  queue.Push(std::make_unique<SetBasePanelsAction>(kTourPanels, true));
  queue.Push(std::make_unique<WaitForSecondsAction>(1.0f));
  // The target's z is dropped; the move is in the plane.
  queue.Push(std::make_unique<MoveCameraAction>(engine::Vec2{target.x, target.y}, kTourZoom, kTourSpeed,
                                                kTourMaxSeconds, Easing_EaseType::QuadOut));
  queue.Push(std::make_unique<WaitForSecondsAction>(2.0f));
  queue.Push(UnlockPremiumLandVSF::CameraBackToHero());
  // Read while the tour is being queued, not when the step runs, so the panels restored are those
  // of the world the popup was closed in. Without a world the name is empty.
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  queue.Push(std::make_unique<SetBasePanelsAction>(world != nullptr ? world->uiPanelBase : std::string(), true));
  queue.Push(Do([] { CameraExtensions::UnlockCamera(Contexts::sharedInstance().game()); }));
  queue.Push(std::make_unique<UnblockInputAction>());
}

// Level-ups per UTC day, for the offer rotation.
void CountLevelUp(MetaContext& meta) {
  if (!meta.hasStats()) return;
  // Changed in a copy and put back through ReplaceStats, so the component is replaced as a whole
  // and the other statistics keep their values.
  StatsData stats = meta.stats().data;
  const DateTime now = LevelRecord::UtcNow();
  // Has to be read before the date is overwritten below. With a count of 3, another level-up on
  // the same day gives 4, and the first one on a later day gives 1.
  const bool sameDay = stats.lastLevelUpDate.IsSameDay(now);
  stats.levelUpCount = sameDay ? stats.levelUpCount + 1 : 1;
  stats.lastLevelUpDate = now;
  meta.ReplaceStats(stats);
}

}  // namespace

const engine::FieldTable<LevelUpPopup>& LevelUpPopup::Fields() {
  using T = LevelUpPopup;
  // Built once, on the first call. The strings are the names bindings use, and OnPropertyChanged
  // repeats them as plain text, so a rename here has to be made there too; the compiler will not
  // notice a mismatch.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<LevelUpPopupProperties>::Fields())
                                                 .Field("levelBottomPanel", &T::levelBottomPanel)
                                                 .Field("rewardList", &T::rewardList)
                                                 .Property<const std::string&>("PlantId", &T::PlantId)
                                                 .Property("HasPlant", &T::HasPlant)
                                                 .Property<const std::string&>("PlantName", &T::PlantName)
                                                 .Property<const engine::SpritePtr&>("PlantImage", &T::PlantImage)
                                                 .Property("OldCapacity", &T::OldCapacity)
                                                 .Property("NewCapacity", &T::NewCapacity)
                                                 .Property("HasCapacityIncreased", &T::HasCapacityIncreased)
                                                 .Property("HasLandExtended", &T::HasLandExtended)
                                                 .Property("HasReward", &T::HasReward)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("ClosePopup", &T::ClosePopup);
  return table;
}

// Hands out bare pointers while rewards_ keeps ownership. They stay valid until rewards_ is
// cleared, which happens in OnBeforeAppear and OnAfterDisappear.
std::vector<engine::Object*> LevelUpPopup::Rewards() const {
  std::vector<engine::Object*> out;
  out.reserve(rewards_.size());
  for (const auto& reward : rewards_) out.push_back(reward.get());
  return out;
}

void LevelUpPopup::OnBeforeAppear() {
  // Without properties the level is 0, and the lookups below still run with it.
  const int32_t level = properties ? properties->level : 0;
  const std::optional<std::string> plant = LevelUpBoards::PlantUnlockedAt(level);
  hasPlant_ = plant.has_value();
  plantId_ = plant.value_or("");
  const ConfigEntity* plantConfig = hasPlant_ ? ConfigManager::GetConfig(plantId_) : nullptr;
  // With no plant the id is empty, so the name comes out empty too and nothing stays from an
  // earlier showing.
  plantName_ = LevelUpBoards::PlantName(plantId_);
  plantImage_ =
      plantConfig != nullptr && plantConfig->hasInfo() ? InfoExtensions::GetInfoSprite(*plantConfig) : nullptr;
  // The three details are announced when there is a plant to show; HasPlant is announced either
  // way, so a view can hide that part.
  if (hasPlant_)
    for (const char* name : {"PlantId", "PlantName", "PlantImage"}) OnPropertyChanged(name);
  OnPropertyChanged("HasPlant");

  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  const std::optional<LevelUpBoards::Boards> boards = world != nullptr ? LevelUpBoards::Read(*world) : std::nullopt;
  // Both limits fall back to 0 without a board, which makes the difference 0 and the increase
  // false. A limit going from 12 to 15 counts as an increase, an equal or smaller one does not.
  oldCapacity_ = boards ? boards->previous.limit : 0;
  newCapacity_ = boards ? boards->current.limit : 0;
  hasCapacityIncreased_ = newCapacity_ - oldCapacity_ > 0;
  hasLandExtended_ = boards && LevelUpBoards::HasLandExtended(*boards);

  // Cleared before refilling, so a second showing does not add to the rewards of the first.
  rewards_.clear();
  if (properties) {
    FlyingObjectHelper::CreateFlyingObjects(properties->rewards);
    for (const auto& reward : properties->rewards.allRewards) {
      auto value = std::make_unique<RewardValue>();
      value->reward = reward;
      rewards_.push_back(std::move(value));
    }
  }
  // Sent after all the values are set, so a binding that reads several of them at once sees one
  // consistent state.
  for (const char* name :
       {"HasReward", "Rewards", "OldCapacity", "NewCapacity", "HasCapacityIncreased", "HasLandExtended"})
    OnPropertyChanged(name);

  // Counted per appearance: a popup adds one, whatever level it is for.
  CountLevelUp(Contexts::sharedInstance().meta());
}

void LevelUpPopup::OnAfterAppear() {
  // The view zooms out to the grown board.
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  // A world without a board script has no camera size to give, so the camera keeps the one it has.
  if (world == nullptr || world->boardFunc == nullptr || camera == nullptr) return;
  camera->ReplaceOrtographicSize(WorldExtensions::GetBoardLevelData(*world, nullptr).cameraSize);
}

// The bound field wins; otherwise the panel is looked up by its id in the panel layer. The result
// is null when the interface is not up, the panel is not there or it has another type.
LevelBottomPanel* LevelUpPopup::BottomPanel() const {
  if (levelBottomPanel) return levelBottomPanel.get();
  UIControlModule* control = UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr;
  if (control == nullptr || !control->panelLayer) return nullptr;
  return dynamic_cast<LevelBottomPanel*>(control->panelLayer->Find(UIViews::Panel::LevelBottom.ID()));
}

// Rewards are collected first and do not depend on the queue service: without it the follow-up
// steps are dropped, but the player is still paid and the popup still closes. The order of the
// pushes below is the order the player sees.
void LevelUpPopup::ClosePopup() {
  // Goes through the cells on screen, since it is their view models that collect. A slot without a
  // scene object or a model is passed over.
  if (ListController* list = rewardList.get())
    for (size_t i = 0; i < list->Length(); ++i)
      if (engine::GameObject* cell = list->Item(i).SceneObject())
        if (auto* model = cell->GetComponent<RewardViewModel>()) model->Collect();

  ActionQueueService* queues = Service<ActionQueueService>();
  const int32_t level = properties ? properties->level : 0;
  if (queues != nullptr) {
    ActionQueue& queue = (*queues)[kQueue];
    if (properties && !properties->totems.empty() && MetaFeatures::TOTEM.IsUnlocked()) {
      // Copied out of the properties, because the action may run when this popup already has
      // others.
      std::vector<MetaEntity*> totems = properties->totems;
      queue.Push(std::make_unique<ShowPopupAction>(
          UIViews::Popup::Totems,
          std::function<void(TotemsPopupProperties&)>(
              [totems](TotemsPopupProperties& properties) { properties.newItems = totems; }),
          false));
    }
    // Pushed outside the conditions, like its counterpart below, so block and unblock stay paired
    // whether or not there is a plant or new land.
    queue.Push(std::make_unique<BlockInputAction>());
    if (hasPlant_) {
      // Looked up now, used later. It may be null, so the step tests it before playing; the
      // plant's id is copied for the same reason as the totems.
      engine::Ref<LevelBottomPanel> panel(BottomPanel());
      queue.Push(Do([panel, plantId = plantId_] {
        if (panel) panel->NewPlantAnimation(plantId);
      }));
      // Holds the queue for the length of the plant's animation, so the land does not start to
      // grow over it.
      queue.Push(std::make_unique<WaitForSecondsAction>(kPlantAnimationSeconds));
    }
    if (hasLandExtended_) queue.Push(Do([] { LevelUpBoards::ExtendLand(); }));
    queue.Push(std::make_unique<UnblockInputAction>());
    QueueBoosters(queue, level);
    // The conditions are tested inside the step, when it runs, so an event created while the queue
    // was busy is not created twice.
    queue.Push(Do([] {
      MetaContext& meta = Contexts::sharedInstance().meta();
      if (MetaFeatures::SODA_EVENT.IsUnlocked() && !meta.hasButterflyEvent())
        ButterflyEventExtensions::CreateButterflyEvent(meta);
    }));
    QueuePremiumTours(queue, level);
    QueueOffer(queue, level);
    // Takes no queue: its answer may arrive after this method has returned, so it finds the queue
    // again by itself. A survey that comes late therefore lands behind the rating prompt.
    QueueSurvey(level);
    queue.Push(Do([] {
      if (IRateHandler* rate = Service<IRateHandler>()) rate->TriggerRate();
    }));
  }
  Close();
}

void LevelUpPopup::ExtendLand() { LevelUpBoards::ExtendLand(); }

void LevelUpPopup::QueueBoosters(ActionQueue& queue, int32_t level) const {
  const TutorialService* tutorial = Service<TutorialService>();
  const ConfigContext& config = Contexts::sharedInstance().config();
  for (const Booster& booster : kBoosters) {
    // Without a tutorial service no flow counts as completed, and the level alone decides.
    if (tutorial != nullptr && tutorial->IsFlowCompleted(booster.flow)) continue;
    // An exact match: a booster that unlocks at 8 is introduced when the popup for level 8 closes,
    // not at 9.
    if (booster.unlockLevel(config) != level) continue;
    queue.Push(Do([name = std::string(booster.analytics), ready = booster.ready] {
      if (AnalyticsHandlerService* analytics = Service<AnalyticsHandlerService>()) {
        analytics->SendBoosterEvent(name, "visible");
        analytics->SendBoosterEvent(name, "ready");
      }
      // Sent outside the analytics check, so the introduction starts without that service too.
      ready->SendEvent();
    }));
  }
}

void LevelUpPopup::QueuePremiumTours(ActionQueue& queue, int32_t level) const {
  const ConfigContext& config = Contexts::sharedInstance().config();
  GameContext& game = Contexts::sharedInstance().game();
  // The land tour needs the exact level, so it has one chance. The sea tour below accepts later
  // levels as well and is held to one showing by a saved flag.
  if (config.hasPremiumLandConfig() && config.premiumLandConfig().unlockLevel == level) {
    const GameEntity* island = game.premiumLandIslandEntity();
    if (island != nullptr && island->hasPosition()) QueueTour(queue, island->position().value);
  }
  MetaContext& meta = Contexts::sharedInstance().meta();
  // If the sea unlocks at 12 but its trigger is not in the game then, the flag stays unset and
  // level 13 tries again.
  if (!config.hasPremiumSeaConfig() || level < config.premiumSeaConfig().unlockLevel || !meta.hasStats() ||
      meta.stats().data.showedPremiumSeaTrigger || !game.isPremiumSeaTrigger())
    return;
  // Marked at once, so a tour a tutorial held back never plays later.
  StatsData stats = meta.stats().data;
  stats.showedPremiumSeaTrigger = true;
  meta.ReplaceStats(stats);
  const ITutorialService* tutorial = Service<ITutorialService>();
  if (tutorial != nullptr && tutorial->IsTutorialActive()) return;
  const GameEntity* trigger = game.premiumSeaTriggerEntity();
  // Both tours can be queued by one close; each brings its own lock and unlock, so they play one
  // after the other.
  if (trigger != nullptr && trigger->hasPosition()) QueueTour(queue, trigger->position().value);
}

void LevelUpPopup::QueueOffer(ActionQueue& queue, int32_t level) const {
  // The offer belongs to one level, so the variant tests are not asked at others.
  if (level != kOfferLevel) return;
  ICrmService* crm = LevelRecord::TryService(&AppServices::CrmService);
  if (crm == nullptr) return;
  for (const OfferVariant& variant : kOfferVariants) {
    if (!crm->IsInThisVariant(variant.test, variant.variant)) continue;
    if (variant.offer == nullptr) {
      const MetaContext& meta = Contexts::sharedInstance().meta();
      // Shown directly instead of through the queue, so it does not wait for the steps pushed
      // before it. A player with no boosted-spawn data yet gets it as well.
      if (!meta.hasBoostedSpawnTime() || meta.boostedSpawnTime().index <= kBoostedSpawnLastTier)
        UIViews::Popup::BoostedSpawnTime.Show();
      return;
    }
    const ConfigEntity* product = ConfigManager::GetConfig(variant.offer);
    // A product without a purchasable function, or one that has no configuration, skips this check
    // and is offered.
    if (product != nullptr && product->hasShopProductConfig() && product->shopProductConfig().purchasableFunc) {
      FunctionData data;
      data.item = variant.offer;
      // A refusal ends the search: the player is not passed on to a later variant.
      if (!product->shopProductConfig().purchasableFunc->Execute(&data).As<bool>()) return;
    }
    queue.Push(std::make_unique<ShowPopupAction>(
        UIViews::Popup::Offer,
        std::function<void(OfferPopupProperties&)>([id = std::string(variant.offer)](OfferPopupProperties& p) {
          // The id is copied into the lambda as a string, and the popup gets it when the queue
          // reaches it.
          p.id = id;
          p.closeOnBackgroundClicked = false;
        }),
        false));
    return;
  }
}

void LevelUpPopup::QueueSurvey(int32_t level) const {
  if (level != kSurveyLevel) return;
  SurveyService* surveys = LevelRecord::TryService(&AppServices::Survey);
  ISurveyHandler* handler = Service<ISurveyHandler>();
  if (surveys == nullptr || handler == nullptr) return;
  // One survey is considered per call. If the first uncompleted one was already shown, the method
  // stops and does not look for the next.
  const std::optional<Survey> survey = surveys->GetFirstNonCompletedSurveyOnTheList();
  if (!survey || handler->IsSurveyShowed(survey->Key)) return;
  surveys->GetSurveyUrl(
      survey->Key,
      // The address may come later; the queue is looked up when it does.
      [survey](bool handled, const std::string& url) {
        ActionQueueService* queues = Service<ActionQueueService>();
        // When the request reports itself as handled, there is nothing left to show here.
        if (handled || queues == nullptr) return;
        // The rewards are the game's own survey configuration, never script text a server sends.
        const ConfigContext& config = Contexts::sharedInstance().config();
        if (!config.hasSurveyConfig() || !config.surveyConfig().SurveyRewardFunction) return;
        FunctionData record;
        // The source is set before the function runs, so the script can read it. The same record
        // then goes to GetRewardData, which turns what the function left in it into rewards.
        record.source = kSurveySource;
        config.surveyConfig().SurveyRewardFunction->Execute(&record);
        RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
        // A survey that would pay nothing is not offered.
        if (rewards.allRewards.empty()) return;
        (*queues)[kQueue].Push(std::make_unique<ShowPopupAction>(
            UIViews::Popup::Survey,
            std::function<void(SurveyPopupProperties&)>(
                [key = survey->Key, url, rewards = std::move(rewards)](SurveyPopupProperties& p) {
                  // Key, address and rewards are held by the action itself, since the callback's
                  // arguments are gone when the popup is shown.
                  p.SurveyKey = key;
                  p.SurveyUrl = url;
                  p.RewardData = rewards;
                }),
            false));
      },
      [](GetSurveyByKeyFailReason reason, const std::string& message) {
        // A failure is logged and nothing is queued, so the other follow-up steps go on as usual.
        Dbg::LogError("Get Survey URL Failed. " +
                      std::string(reason == GetSurveyByKeyFailReason::NotFound ? "NotFound" : "Unknown") + " " +
                      message);
      });
}

void LevelUpPopup::OnAfterDisappear() {
  // The list is emptied and announced together, so that bindings drop the pointers Rewards gave
  // them.
  rewards_.clear();
  OnPropertyChanged("Rewards");
  // Tests the player's level as it is now, not the one the popup was shown for. If two level-ups
  // come close together, the popup for the lower one can already meet the condition.
  if (Contexts::sharedInstance().meta().hasPlayerLevel() &&
      Contexts::sharedInstance().meta().playerLevel().currentLevel == kNotificationLevel)
    if (INotificationHandler* notifications = Service<INotificationHandler>()) notifications->RequestNotifications();
}
