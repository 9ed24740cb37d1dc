#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tasks/tutorial/TutorialService.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/BindingValue.h"
#include "ui/frames/UIPopup.h"

class MetaEntity;
namespace ui {
class ScrollRect;
}

// Every plant kind with its upgrade, two to a row, opened at the row of the
// upgrade the player should buy next; and the cheapest upgrade to suggest,
// paid in the world's currency or, when none is affordable, by an advert.
class UpgradePlantPopup final : public UIPopup<UIPopupProperties>, public ICurrencyListener {
  ENGINE_REFLECT(UpgradePlantPopup)
  engine::Ref<ui::ScrollRect> scrollRect;

  static constexpr float kRowHeight = 435;

  ~UpgradePlantPopup() override;
  void OnCurrency(MetaEntity* entity, double amount) override;

  // The row of the lowest-level kind whose upgrade the player can afford
  // (the cheapest among equal levels, the first among equal prices); else
  // the last kind that is not locked.
  int32_t GetFocusIndex() const;
  void UpdateCheapestPlant();
  // How far the list scrolls down for a focus index: the row before the
  // focus row at the top.
  static float ScrollOffset(int32_t focusIndex);
  // The suggested row's upgrade after its advert was watched.
  void UpgradeCheapestPlantWithRewarded();

  const BindingValue::List& Plants() const { return plants_; }
  bool HasCheapestPlant() const { return hasCheapestPlant_; }
  const std::string& CheapestPlant() const { return cheapestPlant_; }
  bool HasCheapestPlantAdUpgrade() const { return hasCheapestPlantAdUpgrade_; }
  const std::string& CheapestPlantName() const { return cheapestPlantName_; }
  // The header's line: the suggested upgrade, else the next one and its
  // price, else that every plant is at its highest level.
  const std::string& Suggestion() const { return suggestion_; }
  bool IsScrollInitialized() const { return scrollRectInitialized_; }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  bool IsUpgradable(const MetaEntity& kind) const;
  double Price(const MetaEntity& kind) const;
  engine::Routine ScrollToFocus();
  void ApplyScroll();
  void StopListening();
  void SetCheapest(const MetaEntity* kind);
  void UpdateSuggestion();
  void OnFlowEnded(TutorialService* service, const FlowEventArgs& args);

  std::vector<entities::EntityHandle<MetaEntity>> plantConfigEntities_;
  entities::EntityHandle<MetaEntity> currency_;
  std::string currencyId_;
  bool scrollRectInitialized_ = false;
  BindingValue::List plants_;
  bool hasCheapestPlant_ = false;
  std::string cheapestPlant_;
  std::string cheapestPlantName_;
  bool hasCheapestPlantAdUpgrade_ = false;
  std::string suggestion_;
  TutorialService* tutorial_ = nullptr;
};
