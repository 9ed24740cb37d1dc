/*
 * Lists the plant kinds with their upgrades and keeps one suggested upgrade up to date. On
 * appearing it listens to the world's currency and to the tutorial, rebuilds the sorted kinds,
 * scrolls to the focus row and picks the suggestion. Later currency changes run the pick again,
 * which refreshes the bound properties and the suggestion line. The sorted entity handles are the
 * shared state: the pick, the suggestion text and the focus index all walk them in the same order.
 * Whatever appearing subscribes to is released on disappearing or destruction.
 */
#include "screens/island/UpgradePlantPopup.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <span>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/CompositeFormat.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/plants/PlantUIView.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kUpgradeFlow = "upgrade";

// The kind must carry a unique id; the kinds listed here do, because the group they come from
// requires that component.
const std::string& IdOf(const MetaEntity& kind) { return kind.uniqueId().id; }

// Scrolling is held while the upgrade lesson runs, so its taps land where it
// points; at any other time the whole list can be reached.
bool CanScroll() {
  // Each missing piece, be it the services or the tutorial, leaves scrolling on, so the list is
  // held only when the lesson is known to be running.
  if (!GameServices::IsInitialized()) return true;
  const TutorialService* tutorial = GameServices::Tutorial();
  // Completion is tested before the current flow, so a finished lesson frees the list even if the
  // service still names it as current.
  if (tutorial == nullptr || tutorial->IsFlowCompleted(kUpgradeFlow)) return true;
  return tutorial->CurrentFlowId() != kUpgradeFlow;
}

}  // namespace

const engine::FieldTable<UpgradePlantPopup>& UpgradePlantPopup::Fields() {
  using T = UpgradePlantPopup;
  // The using declaration makes Add callable from the lambda below, which needs it for a field
  // that Property and Method don't describe.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  // Built on the first call and shared by all popups of this type; the getters take the instance
  // as an argument and so must not capture one.
  static const Table table = [] {
    Table t;
    t.Inherit(UIPopup<UIPopupProperties>::Fields());
    t.Field("scrollRect", &T::scrollRect)
        .Property("HasCheapestPlant", &T::HasCheapestPlant)
        .Property<const std::string&>("CheapestPlant", &T::CheapestPlant)
        .Property("HasCheapestPlantAdUpgrade", &T::HasCheapestPlantAdUpgrade)
        .Property<const std::string&>("CheapestPlantName", &T::CheapestPlantName)
        .Property<const std::string&>("Suggestion", &T::Suggestion)
        .Method("UpgradeCheapestPlantWithRewarded", &T::UpgradeCheapestPlantWithRewarded);
    // The kinds' ids in display order, one card each.
    engine::FieldInfo plants;
    plants.name = "Plants";
    plants.kind = engine::FieldKind::List;
    plants.elementKind = engine::FieldKind::String;
    plants.readOnly = true;
    plants.get = [](const void* self) { return BindingValue(static_cast<const T*>(self)->Plants()); };
    t.Add(std::move(plants));
    return t;
  }();
  return table;
}

// Covers a popup destroyed without disappearing first; after a normal close the handles are
// already reset and this does nothing.
UpgradePlantPopup::~UpgradePlantPopup() { StopListening(); }

void UpgradePlantPopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Drops what an earlier appearance subscribed to, so appearing twice in a row doesn't leave two
  // subscriptions.
  StopListening();
  // Must be set before the scroll and the pick below, since both test affordability in this
  // currency.
  currencyId_ = WorldExtensions::GetWorldCurrency();
  // Without an entity for the currency there is nothing to listen to, and the suggestion is then
  // not refreshed by currency changes.
  if (MetaEntity* currency = ConfigManager::GetMetaEntity(currencyId_)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
  TutorialEvents::UpgradePlantPopupOpened.SendEvent();
  if (ui::ScrollRect* scroll = scrollRect.get()) scroll->vertical = CanScroll();
  // The upgrade lesson ends with the upgrade it points at, while the list
  // is open: from then on the whole list scrolls.
  if (GameServices::IsInitialized() && (tutorial_ = GameServices::Tutorial()) != nullptr)
    tutorial_->FlowEnded.Subscribe({this, &UpgradePlantPopup::OnFlowEnded});

  // By unlock level; equal levels keep the group's order. A kind without
  // configuration has no level to sort by and no card to show.
  std::vector<std::pair<int32_t, MetaEntity*>> kinds;
  for (MetaEntity* kind :
       meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Plant(), MetaMatcher::UniqueId())).GetEntities<MetaEntity>()) {
    ConfigEntity* config = nullptr;
    if (!ConfigManager::TryGetConfig(IdOf(*kind), config) || !config->hasPlantConfig()) continue;
    kinds.emplace_back(config->plantConfig().unlockLevel, kind);
  }
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Both lists are refilled in one pass, so index i means the same kind in each; GetFocusIndex
  // relies on this to turn an entity's index into a card's place.
  plantConfigEntities_.clear();
  plants_.clear();
  for (const auto& [unlock, kind] : kinds) {
    plantConfigEntities_.emplace_back(kind);
    plants_.emplace_back(IdOf(*kind));
  }
  OnPropertyChanged("Plants");

  scrollRectInitialized_ = false;
  // The routine can wait for the popup to become active before it scrolls; with no service to run
  // it, the position is set at once.
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  if (mono != nullptr)
    mono->AttachRoutine(ScrollToFocus());
  else
    ApplyScroll();
  UpdateCheapestPlant();
}

void UpgradePlantPopup::OnBeforeDisappear() { StopListening(); }

// Asks the service again instead of reading the arguments, so the end of some other flow can't
// release the list during the upgrade lesson.
void UpgradePlantPopup::OnFlowEnded(TutorialService*, const FlowEventArgs&) {
  if (ui::ScrollRect* scroll = scrollRect.get()) scroll->vertical = CanScroll();
}

void UpgradePlantPopup::StopListening() {
  // The stored pointer is used only if the service is still the current one; a service replaced in
  // the meantime is not touched through it.
  if (tutorial_ != nullptr && GameServices::IsInitialized() && GameServices::Tutorial() == tutorial_)
    tutorial_->FlowEnded.Unsubscribe({this, &UpgradePlantPopup::OnFlowEnded});
  tutorial_ = nullptr;
  // The entity may be gone or may have lost its listener component by now, so both are checked
  // before removal. Resetting the handle makes a second call harmless.
  if (MetaEntity* currency = currency_.Get())
    if (currency->hasCurrencyListener()) currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
}

// The amount is ignored because a change can make any listed kind affordable or not, so the whole
// pick runs again.
void UpgradePlantPopup::OnCurrency(MetaEntity*, double) { UpdateCheapestPlant(); }

// One filter for the suggestion, the price to save for and the focus row, so they agree on which
// kinds count: neither locked nor maxed out.
bool UpgradePlantPopup::IsUpgradable(const MetaEntity& kind) const {
  const bool maxedOut = PlantExtensions::IsMaxedOut(IdOf(kind));
  return !maxedOut && !PlantExtensions::IsFullyMaxedOut(maxedOut) && !kind.isLocked();
}

double UpgradePlantPopup::Price(const MetaEntity& kind) const {
  return PlantExtensions::GetPlantUpgradePrice(IdOf(kind));
}

// The id is stored first because the config lookup uses it. A null kind clears both strings, and a
// kind without a config keeps its id with an empty name.
void UpgradePlantPopup::SetCheapest(const MetaEntity* kind) {
  cheapestPlant_ = kind != nullptr ? IdOf(*kind) : std::string();
  cheapestPlantName_.clear();
  if (const ConfigEntity* config = kind != nullptr ? ConfigManager::GetConfig(cheapestPlant_) : nullptr)
    cheapestPlantName_ = InfoExtensions::GetInfoName(*config);
}

// Picks in two passes: first the cheapest upgrade the player can afford, then, if there is none
// and adverts are available, the cheapest upgrade at any price. With 80 held and prices 120, 50
// and 70, the first pass picks 50; with 40 held it finds none and the second pass offers 50 for an
// advert.
void UpgradePlantPopup::UpdateCheapestPlant() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const MetaEntity* cheapest = nullptr;
  double cheapestPrice = std::numeric_limits<double>::max();
  for (const auto& handle : plantConfigEntities_) {
    const MetaEntity* kind = handle.Get();
    if (kind == nullptr || !IsUpgradable(*kind)) continue;
    const double price = Price(*kind);
    if (!CurrencyExtensions::CanAfford(meta, currencyId_, price)) continue;
    // The strict comparison keeps the earlier kind on equal prices, which is the one with the
    // lower or equal unlock level.
    if (cheapest == nullptr || price < cheapestPrice) {
      cheapest = kind;
      cheapestPrice = price;
    }
  }
  if (cheapest != nullptr) {
    SetCheapest(cheapest);
    hasCheapestPlant_ = true;
    // All four values are set before the first notification, so a handler that reads another of
    // these properties sees the new pick.
    hasCheapestPlantAdUpgrade_ = false;
    for (const char* name : {"CheapestPlant", "CheapestPlantName", "HasCheapestPlantAdUpgrade", "HasCheapestPlant"})
      OnPropertyChanged(name);
    UpdateSuggestion();
    return;
  }
  hasCheapestPlant_ = false;
  AdsHandlerService* ads = GameServices::IsInitialized() ? GameServices::AdsHandler() : nullptr;
  if (ads != nullptr && ads->CanShowUpgradePlantAds()) {
    // Nothing was affordable, so cheapestPrice still holds its starting maximum and this pass can
    // reuse it. Only the affordability test is dropped.
    for (const auto& handle : plantConfigEntities_) {
      const MetaEntity* kind = handle.Get();
      if (kind == nullptr || !IsUpgradable(*kind)) continue;
      const double price = Price(*kind);
      if (cheapest == nullptr || price < cheapestPrice) {
        cheapest = kind;
        cheapestPrice = price;
      }
    }
    if (cheapest != nullptr) {
      SetCheapest(cheapest);
      hasCheapestPlantAdUpgrade_ = true;
      hasCheapestPlant_ = true;
      OnPropertyChanged("CheapestPlant");
      OnPropertyChanged("CheapestPlantName");
    }
  } else {
    hasCheapestPlantAdUpgrade_ = false;
  }
  OnPropertyChanged("HasCheapestPlantAdUpgrade");
  OnPropertyChanged("HasCheapestPlant");
  UpdateSuggestion();
}

// Call it after the pick: it reads hasCheapestPlant_ and cheapestPlantName_, and both kinds of
// suggestion, paid or by advert, use the first text.
void UpgradePlantPopup::UpdateSuggestion() {
  const auto format = [](const char* term, std::initializer_list<FormatArgument> arguments) {
    const std::string pattern = UIHelper::Translate(term);
    std::string text, error;
    // A translation whose placeholders can't be filled is shown as it stands, so the line doesn't
    // go blank.
    return CompositeFormat::TryFormat(pattern, std::span(arguments.begin(), arguments.size()), text, error) ? text
                                                                                                            : pattern;
  };
  // Nothing to buy now: the strip names the cheapest upgrade still to come
  // and what it costs, so it tells what to save for.
  const MetaEntity* next = nullptr;
  if (!hasCheapestPlant_)
    for (const auto& handle : plantConfigEntities_)
      if (const MetaEntity* kind = handle.Get();
          kind != nullptr && IsUpgradable(*kind) && (next == nullptr || Price(*kind) < Price(*next)))
        next = kind;
  const ConfigEntity* plant = next != nullptr ? ConfigManager::GetConfig(IdOf(*next)) : nullptr;
  const ConfigEntity* currency = ConfigManager::GetConfig(currencyId_);
  if (hasCheapestPlant_) {
    suggestion_ = format("UI/upgrade_plant/next", {cheapestPlantName_});
  } else if (plant != nullptr) {
    // If the currency has no config to take a name from, its id is shown in its place.
    suggestion_ = format("UI/upgrade_plant/save_for",
                         {InfoExtensions::GetInfoName(*plant), NumberExtensions::FormatNumber(Price(*next), "0.##"),
                          currency != nullptr ? InfoExtensions::GetInfoName(*currency) : currencyId_});
  } else {
    suggestion_ = UIHelper::Translate("UI/upgrade_plant/all_maxed");
  }
  OnPropertyChanged("Suggestion");
}

// Lowest level wins, then lowest price, then the earlier place in the list. The result is an index
// into the sorted kinds, and 0 if the list is empty or all of it is locked.
int32_t UpgradePlantPopup::GetFocusIndex() const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  int32_t fallback = 0;
  // Entities that are gone are skipped but still count towards the index, so later places don't
  // shift.
  for (size_t i = 0; i < plantConfigEntities_.size(); ++i)
    if (const MetaEntity* kind = plantConfigEntities_[i].Get(); kind != nullptr && !kind->isLocked())
      fallback = static_cast<int32_t>(i);
  int32_t best = -1;
  int32_t bestLevel = std::numeric_limits<int32_t>::max();
  double bestPrice = std::numeric_limits<double>::max();
  for (size_t i = 0; i < plantConfigEntities_.size(); ++i) {
    const MetaEntity* kind = plantConfigEntities_[i].Get();
    if (kind == nullptr || !IsUpgradable(*kind)) continue;
    const double price = Price(*kind);
    if (!CurrencyExtensions::CanAfford(meta, currencyId_, price)) continue;
    const int32_t level = kind->hasLevel() ? kind->level().value : 0;
    if (level > bestLevel) continue;
    // A lower level starts a new price contest. Take level 3 at 50, then level 2 at 90, then level
    // 2 at 70: the reset lets 90 replace 50, and 70 then wins. Without it, 90 would lose to the
    // price of the higher level.
    if (level < bestLevel) bestPrice = std::numeric_limits<double>::max();
    bestLevel = level;
    if (price < bestPrice) {
      best = static_cast<int32_t>(i);
      bestPrice = price;
    }
  }
  return best >= 0 ? best : fallback;
}

float UpgradePlantPopup::ScrollOffset(int32_t focusIndex) {
  // Halving turns an index into its row, as there are two cards to a row, and one row less leaves
  // the row before in view. Index 7 is row 3, so the offset is 2 * 435 = 870; indices 0 to 3 stay
  // at the top.
  return static_cast<float>(std::max(static_cast<int32_t>(focusIndex * 0.5) - 1, 0)) * kRowHeight;
}

engine::Routine UpgradePlantPopup::ScrollToFocus() {
  // The popup can be destroyed while the routine waits for a frame, so the reference is tested on
  // every turn before it is used.
  engine::Ref<UpgradePlantPopup> self(this);
  while (self && !self->gameObject()->activeInHierarchy()) co_await engine::NextFrame{};
  if (self) self->ApplyScroll();
}

void UpgradePlantPopup::ApplyScroll() {
  // Set even when there is no scroll view or content to move: it says the attempt was made.
  scrollRectInitialized_ = true;
  ui::ScrollRect* scroll = scrollRect.get();
  ui::RectTransform* content = scroll != nullptr ? scroll->content.get() : nullptr;
  if (content == nullptr) return;
  // Stops leftover movement first, which would otherwise carry the list away from the position set
  // next.
  scroll->StopMovement();
  content->SetAnchoredPosition({content->anchoredPosition().x, ScrollOffset(GetFocusIndex())});
}

void UpgradePlantPopup::UpgradeCheapestPlantWithRewarded() {
  // Only a suggestion offered for an advert may go this way; one the player can pay for is
  // ignored.
  if (!hasCheapestPlantAdUpgrade_ || cheapestPlant_.empty()) return;
  // The upgrade is handed to the plant's own card, found by id among the popup's children. Without
  // a matching card nothing is upgraded, and the pick is still refreshed.
  for (PlantUIView* card : gameObject()->GetComponentsInChildren<PlantUIView>())
    if (card->PlantId() == cheapestPlant_) {
      card->UpgradePlantWithRewarded();
      break;
    }
  UpdateCheapestPlant();
}
