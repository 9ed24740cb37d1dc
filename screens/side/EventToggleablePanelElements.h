#pragma once

#include <string>

#include "framework/utils/DateTime.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/events/treasure_mine/treasure_mine.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class InGameEventViewModel;
class MetaEntity;
namespace ui {
class Text;
}

// A live event's button: shown on the home island while the event is teased
// or running, badged when the player can play it right now. The button's
// widgets read the event through the view model on it.
class ViewModelEventToggleablePanelElement : public ToggleablePanelElement,
                                             public IAnyInGameEventStatusListener,
                                             public IAnyInGameEventListener,
                                             public ICurrencyListener {
  ENGINE_REFLECT(ViewModelEventToggleablePanelElement)
  engine::Ref<InGameEventViewModel> viewModel;
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();

  void OnAnyInGameEventStatus(MetaEntity*, InGameEventStatusComponent_Status) override { UpdateStatus(); }
  void OnAnyInGameEvent(MetaEntity*, int32_t, const std::optional<DateTime>&) override { UpdateStatus(); }
  void OnCurrency(MetaEntity*, double) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }
  virtual const char* EventId() const = 0;
  // Whether the button stays through the event's end, until the event goes.
  virtual bool ShownWhenEnded() const { return false; }
  // The badge of a started, shown event.
  virtual bool CanPlay(MetaEntity& event) const = 0;
  // The currency whose amount the badge follows; none for most.
  virtual const char* WatchedCurrency() const { return nullptr; }
  // More any-entity listeners on the listener entity.
  virtual void AddListeners(MetaEntity&) {}

  entities::EntityHandle<MetaEntity> eventEntity_;

 private:
  bool isInitialized_ = false;
  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<MetaEntity> currency_;
};

class DarkestDungeonEventToggleablePanelElement final : public ViewModelEventToggleablePanelElement {
  ENGINE_REFLECT(DarkestDungeonEventToggleablePanelElement)
  void OpenPopup();

 protected:
  const char* EventId() const override { return "dv_darkest_dungeon_event"; }
  bool CanPlay(MetaEntity& event) const override;
  const char* WatchedCurrency() const override { return "darkest_dungeon_torch"; }
};

class PlinkoEventToggleablePanelElement final : public ViewModelEventToggleablePanelElement,
                                                public IAnyPlinkoEventListener,
                                                public IAnyPlinkoEventRemovedListener {
  ENGINE_REFLECT(PlinkoEventToggleablePanelElement)
  void OpenPopup();

  void OnAnyPlinkoEvent(MetaEntity*) override { UpdateStatus(); }
  void OnAnyPlinkoEventRemoved(MetaEntity*) override { UpdateStatus(); }

 protected:
  const char* EventId() const override { return "dv_plinko_event"; }
  // Only a free entry lights it: a paid one is the player's choice.
  bool CanPlay(MetaEntity& event) const override;
  void AddListeners(MetaEntity& listener) override;
};

class RoadBoardEventToggleablePanelElement final : public ViewModelEventToggleablePanelElement {
  ENGINE_REFLECT(RoadBoardEventToggleablePanelElement)
  void OpenPopup();

 protected:
  const char* EventId() const override { return "dv_road_board_event"; }
  bool CanPlay(MetaEntity& event) const override;
  const char* WatchedCurrency() const override { return "road_board_dice"; }
};

// The farm event keeps its button after the end so the player can collect;
// it never carries a badge, and its tap comes from the template.
class DovrinFarmEventToggleablePanelElement final : public ViewModelEventToggleablePanelElement,
                                                    public IAnyInGameEventRemovedListener {
  ENGINE_REFLECT(DovrinFarmEventToggleablePanelElement)
  void OnAnyInGameEventRemoved(MetaEntity*) override { UpdateStatus(); }

 protected:
  const char* EventId() const override { return "dv_dovrin_farm_event"; }
  bool ShownWhenEnded() const override { return true; }
  bool CanPlay(MetaEntity&) const override { return false; }
  void AddListeners(MetaEntity& listener) override;
};

// An event button with the time left on it: to the start while teased, to
// the end while running, refreshed once a second.
class TimerEventToggleablePanelElement : public ToggleablePanelElement {
  ENGINE_REFLECT(TimerEventToggleablePanelElement)
  engine::Ref<ui::Text> remainingTime;

  void UpdateRemainingTime();
  void Update() override;

 protected:
  void OnDestroy() override { Deactivated(); }
  // Stores the flags, shows the badge, the timer, and raises both.
  void Publish(bool visible, bool notification);

  entities::EntityHandle<MetaEntity> eventEntity_;

 private:
  int64_t lastSecond_ = -1;
};

class TreasureMineEventToggleablePanelElement final : public TimerEventToggleablePanelElement,
                                                      public IAnyInGameEventStatusListener,
                                                      public IAnyInGameEventListener,
                                                      public IAnyTreasureMineEventListener,
                                                      public IAnyTreasureMineEventRemovedListener,
                                                      public IAnyCurrencyListener {
  ENGINE_REFLECT(TreasureMineEventToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;
  void UpdateStatus();
  void OpenPopup();

  void OnAnyInGameEventStatus(MetaEntity*, InGameEventStatusComponent_Status) override { UpdateStatus(); }
  void OnAnyInGameEvent(MetaEntity* entity, int32_t, const std::optional<DateTime>&) override;
  void OnAnyTreasureMineEvent(MetaEntity*) override { UpdateStatus(); }
  void OnAnyTreasureMineEventRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnyCurrency(MetaEntity* entity, double) override;

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The rotating dungeon event's button; the first tap of each rotation shows
// the rules over the rewards.
class DungeonEventToggleablePanelElement final : public TimerEventToggleablePanelElement,
                                                 public IAnyDungeonEventProgressionListener,
                                                 public IAnyDungeonEventProgressionRemovedListener,
                                                 public IAnyInGameEventStatusListener,
                                                 public ICurrencyListener,
                                                 public IDungeonTicketListener {
  ENGINE_REFLECT(DungeonEventToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;
  void UpdateStatus();
  void OpenPopup();

  void OnAnyDungeonEventProgression(MetaEntity*, int32_t, const OrderedMap<int32_t, std::pair<bool, bool>>&) override {
    UpdateStatus();
  }
  void OnAnyDungeonEventProgressionRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnyInGameEventStatus(MetaEntity*, InGameEventStatusComponent_Status) override { UpdateStatus(); }
  void OnCurrency(MetaEntity*, double) override { UpdateStatus(); }
  void OnDungeonTicket(MetaEntity*, DateTime, bool) override { UpdateStatus(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<MetaEntity> ticketCurrency_;
  entities::EntityHandle<MetaEntity> dungeonProgression_;
};

// The list of the standing (not dated) events, badged while one is free.
class InGameEventsToggleablePanelElement final : public ToggleablePanelElement,
                                                 public IAnyInGameEventListener,
                                                 public IAnyInGameEventRemovedListener {
  ENGINE_REFLECT(InGameEventsToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;
  void UpdateStatus();
  void OpenInGameEventsPopup();

  void OnAnyInGameEvent(MetaEntity*, int32_t, const std::optional<DateTime>&) override { UpdateStatus(); }
  void OnAnyInGameEventRemoved(MetaEntity*) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};
