#pragma once

#include <cstdint>

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"

class ListController;
class TutorialService;
struct FlowEventArgs;
namespace ui {
class ScrollRect;
}

// Every producer of the configuration in one list, the last configured
// first, each with its live state, built or not; a standing one opens its
// producer popup.
class ProductionPopup final : public UIPopup<>, public ICurrencyListener, public IPlayerLevelListener {
  ENGINE_REFLECT(ProductionPopup)
  engine::Ref<ListController> listController;
  engine::Ref<ui::ScrollRect> scroll;
  ~ProductionPopup() override;

  // Refreshes every row: prices, levels and what each can do now.
  void UpdateProducers();
  // The list scrolls only while no tutorial flow runs.
  void UpdateScrollStatus();

  void OnCurrency(MetaEntity* entity, double amount) override;
  void OnPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;

 protected:
  void OnInitialized() override;
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override;

 private:
  void TutorialFlowChanged(TutorialService* service, const FlowEventArgs& args);
  void StopListening();
  static TutorialService* Tutorial();

  entities::EntityHandle<MetaEntity> gold_, diamond_, playerLevel_;
  bool tutorialSubscribed_ = false;
};
