/*
 * Switches the NPC between two animation clips as its boost time starts and runs out. Show
 * registers for time changes on the view's entity and applies the current time at once; later
 * changes come in through OnProductionBoosterNPC, and both routes end in UpdateAnimation. Hide
 * takes the listener off the entity remembered in listened_.
 */
#include "game/island/production_booster/ProductionBoosterNPCViewController.h"

#include "generated/GameEntity.h"
#include "platform/engine/Animation.h"

const engine::FieldTable<ProductionBoosterNPCViewController>& ProductionBoosterNPCViewController::Fields() {
  using T = ProductionBoosterNPCViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("anim", &T::anim)
                                                 .Field("idleClip", &T::idleClip)
                                                 .Field("boostClip", &T::boostClip);
  return table;
}

void ProductionBoosterNPCViewController::Show() {
  GameElementViewController::Show();
  GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  // A second Show without a Hide between them does not register the listener twice.
  if (!listened_.Get()) {
    entity->AddProductionBoosterNPCListener(static_cast<IProductionBoosterNPCListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(entity);
  }
  // Without this reset, a view shown again during a boost would return early in UpdateAnimation
  // and not play its clip.
  isBoostAnimPlaying_ = false;
  UpdateAnimation(entity->hasProductionBoosterNPC() ? entity->productionBoosterNPC().remainingTime : 0);
}

void ProductionBoosterNPCViewController::Hide() {
  if (GameEntity* entity = listened_.Get(); entity != nullptr && entity->hasProductionBoosterNPCListener())
    entity->RemoveProductionBoosterNPCListener(static_cast<IProductionBoosterNPCListener*>(this));
  listened_.Reset();
  GameElementViewController::Hide();
}

void ProductionBoosterNPCViewController::OnProductionBoosterNPC(GameEntity*, double remainingTime) {
  UpdateAnimation(remainingTime);
}

void ProductionBoosterNPCViewController::UpdateAnimation(double remainingTime) {
  engine::Animation* player = anim.get();
  if (remainingTime > 0) {
    if (isBoostAnimPlaying_) return;
    // Set even when the clip is missing: it records that time is left, not that something plays.
    isBoostAnimPlaying_ = true;
    if (player != nullptr && player->GetClip(boostClip) != nullptr) player->Play(boostClip);
    return;
  }
  isBoostAnimPlaying_ = false;
  if (player != nullptr && player->GetClip(idleClip) != nullptr) player->Play(idleClip);
}
