/*
 * Shows a row for each producer configuration that has an id, and keeps the rows current while the
 * popup is up. Appearing rebuilds the list, then registers the popup as listener on the gold,
 * diamond and player level entities and on the tutorial's flow events. Currency and level changes
 * refresh the rows, while flow changes only decide whether the list may scroll. Disappearing
 * undoes the registrations first, and the rows go once the popup is gone from view.
 */
#include "screens/island/ProductionPopup.h"

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/lists/ListController.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/system/UIManager.h"

namespace {

using FlowHandler = Event<TutorialService*, const FlowEventArgs&>::Handler;

// Collects the row view models now in the list, skipping elements without a scene object or
// without that component. A null list gives an empty vector, so callers need no check of their
// own. The pointers are borrowed, so use them before the list changes.
std::vector<ProducerViewModel*> Rows(ListController* list) {
  std::vector<ProducerViewModel*> rows;
  if (list != nullptr)
    for (size_t i = 0; i < list->Length(); ++i)
      if (engine::GameObject* object = list->Item(i).SceneObject())
        if (auto* row = object->GetComponent<ProducerViewModel>()) rows.push_back(row);
  return rows;
}

}  // namespace

const engine::FieldTable<ProductionPopup>& ProductionPopup::Fields() {
  using T = ProductionPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Field("listController", &T::listController)
                                                 .Field("scroll", &T::scroll);
  return table;
}

// Null until the game services are initialized, so every caller has to cope with having no
// tutorial.
TutorialService* ProductionPopup::Tutorial() {
  return GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr;
}

// Covers a popup destroyed while still shown, which would otherwise leave its pointer registered
// as a listener. After a normal close this second run finds empty handles and a cleared flag, and
// does nothing.
ProductionPopup::~ProductionPopup() { OnBeforeDisappear(); }

void ProductionPopup::OnInitialized() {
  if (ListController* list = listController.get()) list->ClearList();
}

void ProductionPopup::OnBeforeAppear() {
  UpdateProducers();
  ListController* list = listController.get();
  if (list != nullptr) {
    list->ClearList();
    const std::vector<ConfigEntity*> producers = ConfigManager::GetConfig(ConfigMatcher::ProducerConfig());
    // The test comes before the decrement, so the unsigned index never wraps inside the body:
    // three producers give 2, 1, 0, and an empty configuration gives no pass.
    for (size_t index = producers.size(); index-- > 0;) {
      const ConfigEntity* config = producers[index];
      if (!config->hasUniqueId()) continue;
      ListController::ListElementHandle& handle = list->AddElement();
      if (engine::GameObject* object = handle.SceneObject()) {
        if (auto* row = object->GetComponent<ProducerViewModel>()) row->Initialize(config->uniqueId().id);
        // The id carries the configuration index, not the row's place in the list: of three
        // producers, the first row added is producer_view_model_2. A skipped configuration leaves
        // a gap in the numbers.
        if (auto* highlighter = object->GetComponent<UIHighlighter>())
          highlighter->SetID("producer_view_model_" + std::to_string(index));
      }
      handle.OnDestroy([](engine::GameObject* removed) {
        if (auto* row = removed ? removed->GetComponent<ProducerViewModel>() : nullptr) row->Destroy();
      });
    }
  }
  // Has to follow the loop, because the new rows' highlighter ids are set there.
  if (UIManager::GetInstance() != nullptr)
    if (auto* highlights = UIManager::GetModule<HighlightModule>()) highlights->RefreshHighlighters();
  // Drops registrations left from an earlier showing, so appearing twice in a row doesn't register
  // the popup twice.
  StopListening();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A currency whose entity isn't found leaves its handle empty, and StopListening then passes
  // over it.
  for (auto [id, handle] : {std::pair{"gold", &gold_}, std::pair{"diamond", &diamond_}})
    if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, id)) {
      currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
      *handle = entities::EntityHandle<MetaEntity>(currency);
    }
  if (MetaEntity* level = meta.playerLevelEntity()) {
    level->AddPlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    playerLevel_ = entities::EntityHandle<MetaEntity>(level);
  }
  if (TutorialService* tutorial = Tutorial(); tutorial != nullptr && !tutorialSubscribed_) {
    tutorial->FlowStarted.Subscribe(FlowHandler(this, &ProductionPopup::TutorialFlowChanged));
    tutorial->FlowEnded.Subscribe(FlowHandler(this, &ProductionPopup::TutorialFlowChanged));
    tutorialSubscribed_ = true;
  }
  // A flow may already be running when the popup opens, and no event would report that.
  UpdateScrollStatus();
}

// Can be called at any time and repeatedly: an entity that is gone or has no listener component is
// skipped, and resetting the handles makes the next call a no-op.
void ProductionPopup::StopListening() {
  for (entities::EntityHandle<MetaEntity>* handle : {&gold_, &diamond_})
    if (MetaEntity* currency = handle->Get(); currency != nullptr && currency->hasCurrencyListener())
      currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  if (MetaEntity* level = playerLevel_.Get(); level != nullptr && level->hasPlayerLevelListener())
    level->RemovePlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
  gold_.Reset();
  diamond_.Reset();
  playerLevel_.Reset();
}

void ProductionPopup::OnBeforeDisappear() {
  StopListening();
  if (TutorialService* tutorial = Tutorial(); tutorial != nullptr && tutorialSubscribed_) {
    // The handler is built anew from the same object and method as in OnBeforeAppear; that pair is
    // what identifies the subscription to remove.
    tutorial->FlowStarted.Unsubscribe(FlowHandler(this, &ProductionPopup::TutorialFlowChanged));
    tutorial->FlowEnded.Unsubscribe(FlowHandler(this, &ProductionPopup::TutorialFlowChanged));
  }
  tutorialSubscribed_ = false;
}

void ProductionPopup::OnAfterDisappear() {
  if (ListController* list = listController.get()) list->ClearList();
}

void ProductionPopup::TutorialFlowChanged(TutorialService*, const FlowEventArgs&) { UpdateScrollStatus(); }

void ProductionPopup::UpdateScrollStatus() {
  const TutorialService* tutorial = Tutorial();
  // Without a tutorial service the list scrolls freely.
  if (ui::ScrollRect* view = scroll.get()) view->vertical = tutorial == nullptr || !tutorial->IsTutorialActive();
}

void ProductionPopup::UpdateProducers() {
  for (ProducerViewModel* row : Rows(listController.get())) {
    row->UpdateContent();
    row->SetVisual();
  }
}

// The arguments are ignored, since any change of balance can affect every row.
void ProductionPopup::OnCurrency(MetaEntity*, double) {
  if (IsActive()) UpdateProducers();
}

void ProductionPopup::OnPlayerLevel(MetaEntity*, int32_t) {
  if (IsActive()) UpdateProducers();
}
