#pragma once

#include "framework/services/AbstractService.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"

class UIPopupLayer;
struct PopupEventArgs;

// Turns popups, currency changes and new items into tutorial events, once
// the start-up has completed.
class TutorialManager final : public AbstractService, public IAnyCurrencyListener, public IAnyNewItemListener {
 public:
  TutorialManager() = default;
  ~TutorialManager() override;

  void OnInit() override;
  void OnDestroy() override;

  void OnAnyCurrency(MetaEntity* entity, double amount) override;
  void OnAnyNewItem(MetaEntity* entity) override;

  // Sends "ItemUpgradable" when some owned item can be upgraded now.
  static void CheckItemStatus();

 private:
  void OnInitializationCompleted();
  void OnPopupOpen(UIPopupLayer* sender, const PopupEventArgs& args);
  void OnPopupClose(UIPopupLayer* sender, const PopupEventArgs& args);
  void Unsubscribe();

  entities::EntityHandle<MetaEntity> metaListener;
  bool popupsSubscribed = false;
};
