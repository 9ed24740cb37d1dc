#pragma once

#include "game/world/collectibles/CollectibleProductViewController.h"

struct StatsData;

// The view of a collect-event piece: the event's own picture, over the
// piles, with a lively effect, or a still one in performance mode.
class CollectibleCollectEventViewController final : public CollectibleProductViewController {
  ENGINE_REFLECT(CollectibleCollectEventViewController)
  engine::Ref<engine::GameObject> vfx;
  engine::Ref<engine::GameObject> staticVfx;

  void Show() override;
  void Hide() override;

 protected:
  engine::SpritePtr SpriteOf(const GameEntity& entity) const override;
  int32_t SortingOrderOf(const GameEntity&) const override;
  void OnDestroy() override;

 private:
  void ShowEffects(bool performanceMode);
  void OnPerformanceModeChanged(StatsData* stats);
  bool subscribed_ = false;
};
