#pragma once

#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;

// The side column's buttons of the funds and passes: shown on the home
// island while their feature is there, with a badge while a reward waits.
// Each listens to every fund and pass change, which are rare.
class PassPanelElement : public ToggleablePanelElement,
                         public IAnyFundListener,
                         public IAnyIslandPassListener,
                         public IAnyIslandPassRemovedListener,
                         public IAnySeasonPassListener,
                         public IAnySeasonPassRemovedListener {
 public:
  engine::Ref<engine::GameObject> notificationIcon;

  bool IsVisible() const override { return isVisible_; }
  void SetIsVisible(bool value) override { isVisible_ = value; }
  bool HasNotification() const override { return hasNotification_; }
  void SetHasNotification(bool value) override { hasNotification_ = value; }
  void Activated() override;
  void Deactivated() override;
  void UpdateStatus();

  void OnAnyFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override {
    UpdateStatus();
  }
  void OnAnyIslandPass(MetaEntity*, bool, int32_t, DateTime, DateTime) override { UpdateStatus(); }
  void OnAnyIslandPassRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnySeasonPass(MetaEntity*, DateTime, int32_t, int32_t) override { UpdateStatus(); }
  void OnAnySeasonPassRemoved(MetaEntity*) override { UpdateStatus(); }

 protected:
  static const engine::FieldTable<PassPanelElement>& BaseFields();
  void OnDestroy() override { Deactivated(); }
  // Whether the button shows, and whether its badge does.
  virtual void Evaluate(bool& visible, bool& notification) const = 0;

 private:
  bool isVisible_ = false;
  bool hasNotification_ = false;
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The island fund: once a player-level fund exists.
class FundToggleablePanelElement final : public PassPanelElement {
  ENGINE_REFLECT(FundToggleablePanelElement)
  void OpenPopup();

 protected:
  void Evaluate(bool& visible, bool& notification) const override;
};

// The season pass: while a season runs.
class SeasonPassToggleablePanelElement final : public PassPanelElement {
  ENGINE_REFLECT(SeasonPassToggleablePanelElement)
  void OpenPopup();

 protected:
  void Evaluate(bool& visible, bool& notification) const override;
};

// The island pass: from its unlock level, bought or not.
class IslandPassToggleablePanelElement final : public PassPanelElement {
  ENGINE_REFLECT(IslandPassToggleablePanelElement)
  std::string passId = "island_pass";
  void OpenPopup();

 protected:
  void Evaluate(bool& visible, bool& notification) const override;
};
