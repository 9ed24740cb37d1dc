#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/pools/ObjectTemplate.h"
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"

class ChainOfferElementController;
class ChainOfferVisualData;
class ListController;
namespace ui {
class RectTransform;
}

// Compiled once, in ChainOffersPopup.cpp.
extern template class UIFrame<ChainOffersPopupProperties>;
extern template class UIPopup<ChainOffersPopupProperties>;

// The steps left of a weekly chain offer on a snaking grid, only the first
// one open. A purchase drops the bought steps, slides the rest along the
// path and brings new ones in from below; the last one closes the popup.
class ChainOffersPopup final : public UIPopup<ChainOffersPopupProperties>, public IChainOffersListener {
  ENGINE_REFLECT(ChainOffersPopup)
  // The step template for grids of `column` columns.
  struct ElementData {
    int32_t column = 0;
    ObjectTemplateRef element;
  };

  engine::Ref<ListController> listController;
  engine::Ref<ui::RectTransform> content;
  std::vector<ElementData> elements;
  int32_t ySize = 3;

  ~ChainOffersPopup() override;

  // Opens the popup on the first chain offer running, if any.
  static void Open();

  const std::string& RemainingTime() const { return remainingTime_; }
  const std::string& Title() const;
  engine::Color BackgroundColor1() const;
  engine::Color BackgroundColor2() const;

  // The cell's place on the grid: row by row, every other row mirrored.
  static engine::Vec2Int Cell(int32_t gridIndex, int32_t xSize);
  engine::Vec2 CellPosition(int32_t gridIndex) const;
  int32_t XSize() const;
  // The steps on show, in list order.
  std::vector<ChainOfferElementController*> Rows() const;
  bool IsAnimating() const { return animating_; }

  void OnChainOffers(MetaEntity* entity, const std::string& type, int32_t lastPurchasedIndex, DateTime startDate,
                     DateTime endDate, int32_t visualIndex, int32_t columnIndex) override;
  void UpdateRemainingTime();

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void Update() override;

 private:
  std::vector<int32_t> ColumnColumn() const;
  void SetColumnColumn(std::vector<int32_t> column);
  std::vector<engine::TemplateRef> TemplateColumn() const;
  void SetTemplateColumn(std::vector<engine::TemplateRef> column);
  MetaEntity* Chain() const;
  const std::vector<std::string>* Steps() const;
  void AddElement(int32_t gridIndex, int32_t chainIndex, bool isLast);
  engine::Routine UpdateAnimation();
  void DropListener();

  entities::EntityHandle<MetaEntity> metaEntity_;
  std::shared_ptr<ChainOfferVisualData> visualData_;
  std::string remainingTime_;
  bool animating_ = false;
};
