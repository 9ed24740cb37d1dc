/*
 * Declares the HUD panels of the fishing and fruit-slicing games, which mirror a round's state
 * into cached fields for the UI bindings. Each panel is its own listener: the session callbacks
 * end in UpdateStatus, which refreshes the cache and announces it. A start method changes only
 * game state, and the display follows through those callbacks. While shown, a panel owns one
 * listener entity.
 */
#pragma once

#include <string>

#include "generated/game/events/fishing/fishing.ecs.h"
#include "generated/game/events/fruit_ninja/fruit_ninja.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPanel.h"

class GameEntity;
class MetaEntity;

// The fishing game's HUD: its start button and the catch on the hook.
class FishingPanel final : public UIPanel<>,
                           public IAnyFishingSessionListener,
                           public IAnyFishingSessionRemovedListener {
  ENGINE_REFLECT(FishingPanel)
  ~FishingPanel() override;

  // Pays a round's tickets and starts it; nothing without them.
  void StartFishing();
  // Notifies the bindings even when no value has changed, so it can be called at any time without
  // comparing first.
  void UpdateStatus();
  void OnAnyFishingSession(GameEntity* entity, const OrderedMap<std::string, int32_t>& caughtFish,
                           DateTime startTime) override;
  // With no session left on the scene, UpdateStatus clears the flag and the count.
  void OnAnyFishingSessionRemoved(GameEntity*) override { UpdateStatus(); }

  const std::string& FishingEventID() const { return eventId_; }
  MetaEntity* FishingEventEntity() const { return event_.Get(); }
  // The reflected "FishingEventEntity" property is bound to this wrapper, not to the raw pointer
  // above.
  EntityValue* FishingEventEntityValue() const { return event_.Value(); }
  bool IsFishing() const { return isFishing_; }
  int32_t InHookAmount() const { return inHook_; }
  int32_t MaxAmount() const { return max_; }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  std::string eventId_;
  BoundEntity event_;
  // Owned by the panel: filled in OnBeforeAppear and destroyed with its entity in
  // OnBeforeDisappear or the destructor.
  entities::EntityHandle<GameEntity> gameListener_;
  bool isFishing_ = false;
  // The sum over all kinds of fish caught in the current session; 0 when there is none.
  int32_t inHook_ = 0;
  // Comes from the fishing config, not from the session, so it is filled while idle too; 0 without
  // a config.
  int32_t max_ = 0;
};

// The fruit-slicing game's HUD: its start button and the round's score.
class FruitNinjaPanel final : public UIPanel<>,
                              public IAnyFruitNinjaSessionListener,
                              public IAnyFruitNinjaSessionRemovedListener {
  ENGINE_REFLECT(FruitNinjaPanel)
  ~FruitNinjaPanel() override;

  // Pays a round's tickets and starts it on an idle scene; nothing otherwise.
  void StartMiniGame();
  void UpdateStatus();
  void OnAnyFruitNinjaSession(GameEntity* entity, float timerToNextFruit, int32_t remainingFruits, double score,
                              DateTime startTime) override;
  void OnAnyFruitNinjaSessionRemoved(GameEntity*) override { UpdateStatus(); }

  const std::string& EventID() const { return eventId_; }
  MetaEntity* EventEntity() const { return event_.Get(); }
  EntityValue* EventEntityValue() const { return event_.Value(); }
  bool IsActive() const { return isActive_; }
  const std::string& Score() const { return score_; }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  std::string eventId_;
  BoundEntity event_;
  entities::EntityHandle<GameEntity> gameListener_;
  bool isActive_ = false;
  // Holds formatted text rather than a number, because Score hands out a reference to it.
  std::string score_;
};
