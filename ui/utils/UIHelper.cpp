/*
 * Builds currency texts and translations, and turns granted rewards into queued popups.
 * ShowRewardPopup gathers the script records into one reward set, prepares the flying objects,
 * queues the reward popup and hands the items to ShowNewWorkers, which queues an info popup for
 * each newly obtained worker. Popup properties are filled by callbacks that can run after these
 * methods return, so they carry copies or a handle instead of references. A null queue means that
 * no popup is queued.
 */
#include "ui/utils/UIHelper.h"

#include <memory>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/localization/LocalizationPackage.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/WorkerInfoPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"

namespace {

constexpr const char* kNewWorkerTerm = "UI/worker_info/new_worker";

// Null before the game services exist or without a queue service; the popup methods accept that
// and skip queueing.
ActionQueue* DefaultQueue() {
  if (!GameServices::IsInitialized() || GameServices::ActionQueue() == nullptr) return nullptr;
  return &GameServices::ActionQueue()->DefaultQueue();
}

// The worker's meta entity: the first made of that configuration.
MetaEntity* FirstOwned(const std::string& id) {
  // The lowest creation index wins, whatever order the entities come in: of 7 and 3, the entity
  // with 3 is returned. Null when none is owned.
  MetaEntity* first = nullptr;
  for (MetaEntity* entity : ContextsExtensions::GetEntitiesWithConfigId(Contexts::sharedInstance().meta(), id))
    if (first == nullptr || entity->creationIndex() < first->creationIndex()) first = entity;
  return first;
}

}  // namespace

std::string UIHelper::GetCurrencyRichText(const std::string& currency) {
  ConfigEntity* config = nullptr;
  // An unknown id and a configuration without currency data end alike, so FormatCurrency then
  // gives a text that starts with its space.
  if (!ConfigManager::TryGetConfig(currency, config) || !config->hasCurrencyConfig()) return {};
  return "<sprite name=\"" + config->currencyConfig().textSprite + "\">";
}

std::string UIHelper::FormatCurrency(const std::string& currency, double amount) {
  return GetCurrencyRichText(currency) + " " + NumberExtensions::FormatNumber(amount, "0.##");
}

RewardHelper::RewardData UIHelper::ShowRewardPopup(const std::string& chestId,
                                                   const std::vector<const FunctionData*>& records,
                                                   const std::function<void(RewardPopupProperties&)>& update) {
  return ShowRewardPopup(DefaultQueue(), chestId, records, update);
}

void UIHelper::ShowNewWorkers(const std::vector<RewardPair>& entries) { ShowNewWorkers(DefaultQueue(), entries); }

RewardHelper::RewardData UIHelper::ShowRewardPopup(ActionQueue* queue, const std::string& chestId,
                                                   const std::vector<const FunctionData*>& records,
                                                   const std::function<void(RewardPopupProperties&)>& update) {
  RewardHelper::RewardData rewards;
  // All records go into the same reward set, so the runs share one popup instead of getting one
  // each.
  for (const FunctionData* record : records) RewardHelper::GetRewardData(record, rewards);
  if (RewardHelper::HasAnyReward(rewards)) {
    // Stands outside the queue check: the flights are prepared even when no popup can be queued.
    FlyingObjectHelper::CreateFlyingObjects(rewards);
    // Everything is captured by value, since the local rewards and the caller's function may be
    // gone when the popup is filled.
    std::function<void(RewardPopupProperties&)> fill = [chestId, currencies = rewards.currencies, items = rewards.items,
                                                        update](RewardPopupProperties& p) {
      p.chestVisual = chestId;
      p.currencies = currencies;
      p.items = items;
      p.autoOpen = true;
      p.mergeSameItems = true;
      p.title.clear();
      p.description.clear();
      // Runs last so that the caller can override any value set above. The default argument is an
      // empty function, and calling that would throw.
      if (update) update(p);
    };
    if (queue != nullptr)
      queue->Push(std::make_unique<ShowPopupAction>(UIViews::Popup::Reward, std::move(fill), false, false));
  }
  // Called after the reward popup is pushed, so the worker popups are queued later than it.
  ShowNewWorkers(queue, rewards.items);
  return rewards;
}

void UIHelper::ShowNewWorkers(ActionQueue* queue, const std::vector<RewardPair>& entries) {
  if (queue == nullptr) return;
  for (const auto& [id, record] : entries) {
    ConfigEntity* config = nullptr;
    // The order matters: the configuration is read only once the lookup has succeeded, and the
    // item type only once an item component is there.
    if (!record || !ConfigManager::TryGetConfig(id, config) || !config->hasItemConfig() ||
        config->itemConfig().type != "Worker")
      continue;
    MetaEntity* worker = FirstOwned(id);
    if (worker == nullptr || !worker->hasItem()) continue;
    // The subtraction treats the grant as already counted in the pieces. With 5 pieces after a
    // grant of 5, 0 were held before, so a level 1 worker is new; with 8 after a grant of 5, 3
    // were held and it is not.
    const bool justObtained = worker->item().piece - record->amount <= 0 && worker->item().level == 1;
    if (!justObtained) continue;
    // Translated while queueing, so the title keeps the language of this moment.
    std::string title = Translate(kNewWorkerTerm);
    // The popup may open after the worker is gone: it holds a handle.
    std::function<void(WorkerInfoPopupProperties&)> fill = [worker = entities::EntityHandle<MetaEntity>(worker),
                                                            title = std::move(title)](WorkerInfoPopupProperties& p) {
      p.entity = worker;
      p.title = title;
      p.showButtons = false;
    };
    queue->Push(std::make_unique<ShowPopupAction>(UIViews::Popup::WorkerInfo, std::move(fill), false, false));
  }
}

std::string UIHelper::Translate(const std::string& term) {
  return Translate(term, GameServices::IsInitialized() ? GameServices::Localization() : nullptr);
}

std::string UIHelper::Translate(const std::string& term, ILocalizationService* localization) {
  if (localization == nullptr) return term;
  std::string translation;
  if (localization->TryGetTranslation(term, translation)) return translation;
  // Reached only with a service at hand, so running without one reports no missing terms.
  LocalizationPackage::ReportMissingTerm(term);
  return term;
}
