/*
 * Feeds the tutorial with events made from popups, currency changes and new items. Setup has two
 * stages: OnInit waits for the start-up to complete, and the handler of that event then subscribes
 * to popups and creates a meta entity that carries the component listeners. Teardown undoes both
 * stages and can run twice, from OnDestroy and again from the destructor.
 */
#include "game/tasks/tutorial/TutorialManager.h"

#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "platform/entities/Group.h"
#include "ui/popups/UIPopupLayer.h"

TutorialManager::~TutorialManager() { Unsubscribe(); }

void TutorialManager::OnInit() {
  StartupEvents::InitializationCompleted.Subscribe({this, &TutorialManager::OnInitializationCompleted});
  Status = ServiceStatus::INITIALIZED;
}

void TutorialManager::OnDestroy() {
  Unsubscribe();
  Status = ServiceStatus::DESTROYED;
}

// Can be called at either stage of setup. A second call finds the flag false and the handle empty,
// so it neither unsubscribes the popups again nor destroys a second entity.
void TutorialManager::Unsubscribe() {
  StartupEvents::InitializationCompleted.Unsubscribe({this, &TutorialManager::OnInitializationCompleted});
  if (popupsSubscribed) {
    UIPopupLayer::OnPopupOpen.Unsubscribe({this, &TutorialManager::OnPopupOpen});
    UIPopupLayer::OnPopupClose.Unsubscribe({this, &TutorialManager::OnPopupClose});
    popupsSubscribed = false;
  }
  // The entity may have gone before the manager does. One left alive would keep listener pointers
  // to this object.
  if (MetaEntity* listener = metaListener.Get(); listener != nullptr && listener->isEnabled()) listener->Destroy();
  metaListener.Reset();
}

void TutorialManager::OnInitializationCompleted() {
  // Once per start-up: a reload builds a new manager.
  StartupEvents::InitializationCompleted.Unsubscribe({this, &TutorialManager::OnInitializationCompleted});
  if (!popupsSubscribed) {
    UIPopupLayer::OnPopupOpen.Subscribe({this, &TutorialManager::OnPopupOpen});
    UIPopupLayer::OnPopupClose.Subscribe({this, &TutorialManager::OnPopupClose});
    popupsSubscribed = true;
  }
  if (metaListener.Get() != nullptr) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
  listener->AddAnyNewItemListener(static_cast<IAnyNewItemListener*>(this));
  metaListener = entities::EntityHandle<MetaEntity>(listener);
}

void TutorialManager::OnPopupOpen(UIPopupLayer*, const PopupEventArgs& args) {
  TutorialEvents::PopupOpened.SendEvent(PopupOpenedTutorialEventData(args.popupId));
}

void TutorialManager::OnPopupClose(UIPopupLayer*, const PopupEventArgs& args) {
  // Closing uses the same payload type as opening; only the event differs.
  TutorialEvents::PopupClosed.SendEvent(PopupOpenedTutorialEventData(args.popupId));
}

void TutorialManager::OnAnyCurrency(MetaEntity*, double) { CheckItemStatus(); }

void TutorialManager::OnAnyNewItem(MetaEntity*) {
  CheckItemStatus();
  TutorialEvents::NewItem.SendEvent();
}

void TutorialManager::CheckItemStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>()) {
    if (!ItemExtensions::CanUpgradeItem(meta, *item)) continue;
    // One upgradable item is enough: with three of them, a call still sends a single event.
    TutorialEvents::ItemUpgradable.SendEvent();
    return;
  }
}
