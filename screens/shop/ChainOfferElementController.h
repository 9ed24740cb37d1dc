#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "ui/binding/ViewModelBase.h"

namespace engine {
class GameObject;
}
namespace tween {
class Sequence;
}
namespace ui {
class CanvasGroup;
}

// One step of a chain offer on the chain offers popup: its product, the
// arrows to the next step, and whether it may be bought yet. Only the step
// at the head of the grid is open.
class ChainOfferElementController final : public ViewModelBase {
  ENGINE_REFLECT(ChainOfferElementController)
  engine::Ref<engine::GameObject> removeAdsIcon;
  engine::Ref<engine::GameObject> leftArrow;
  engine::Ref<engine::GameObject> rightArrow;
  engine::Ref<engine::GameObject> topArrow;
  engine::Ref<engine::GameObject> bottomArrow;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  // The card's views of the product (goods, price), prepared with its id.
  std::vector<engine::Ref<ViewModelBase>> productViews;

  ChainOfferElementController() { initializationMode = ViewModelInitializationMode::None; }

  // The chain's unique id and the step's position in the chain.
  using ViewModelBase::Initialize;
  void Initialize(const std::string& chainId, int32_t index);
  void Destroy() override;

  const std::string& ShopProductId() const { return shopProductId_; }
  bool IsLocked() const { return isLocked_; }
  bool IsFree() const { return isFree_; }
  int32_t Index() const { return index_; }

  // Points the arrows from this cell to the next one; only grid index 0 is open.
  void UpdateArrow(engine::Vec2 position, engine::Vec2 nextPosition, int32_t gridIndex, bool isLast);
  // Slides the row to `position` as part of `sequence`, each cell a little
  // after the one before; the last one fades in.
  void MoveTo(engine::Vec2 position, int32_t gridIndex, bool isLast, tween::Sequence& sequence);
  void ShowArrow(engine::GameObject* arrow);
  void HideArrow(engine::GameObject* arrow);
  void HideArrows();

  // A store step goes through the store; a free one is taken at once.
  void Purchase();

  // The first step of the chain sold through the store; 99999 for none.
  static int32_t FirstPaidIndex(const std::vector<std::string>& shopProductIds);

 private:
  void ClaimFree();

  std::string offerId_;
  int32_t index_ = 0;
  std::string shopProductId_;
  bool isLocked_ = true;
  bool isFree_ = false;
};
