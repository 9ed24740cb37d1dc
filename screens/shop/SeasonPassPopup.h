#pragma once

#include <string>
#include <vector>

#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPopup.h"

class MetaEntity;
namespace ui {
class ScrollRect;
}

// The running season's track. On a season's first showing it runs slowly
// from the end of the track to its start, to show what the season holds;
// later it opens on the last level reached. The season ending closes it.
class SeasonPassPopup final : public UIPopup<UIPopupProperties>, public IAnySeasonPassRemovedListener {
  ENGINE_REFLECT(SeasonPassPopup)
  // Brought to the front of their parents once the track is laid out.
  std::vector<engine::Ref<engine::GameObject>> lastSiblings;
  engine::Ref<ui::ScrollRect> scroll;
  engine::Ref<engine::GameObject> line;

  const std::string& CurrentFund() const { return currentFund_; }
  // Whether the first showing's run along the track is going on.
  bool IsScrollingFromEnd() const { return scrollingFromEnd_; }

  void OnAnySeasonPassRemoved(MetaEntity* entity) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterEnabled() override;
  void OnBeforeDisappear() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> LastSiblingColumn() const { return lastSiblings; }
  void SetLastSiblingColumn(std::vector<engine::Ref<engine::GameObject>> column) { lastSiblings = std::move(column); }
  void StopListening();
  void ResetScroll();
  engine::Routine RefreshLayout();
  engine::Routine ScrollFromEnd();
  void CentreOnLastPassed();

  std::string currentFund_;
  entities::EntityHandle<MetaEntity> listened_;
  bool scrollingFromEnd_ = false;
};
