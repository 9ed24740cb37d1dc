#pragma once

#include <span>

#include "framework/utils/OrderedMap.h"
#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class EffectHandlerService;
class MetaContext;

// Completes the orders whose card asked for it: takes what they ask from
// the warehouse (nothing for a skip), pays gold and, on the main island, one
// xp, advances the counters and progressions, asks for the next order and
// plays the feedback. A request the warehouse cannot cover is dropped.
class CompleteOrderSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  // Plays its sound through the game services' effect handler.
  explicit CompleteOrderSystem(Contexts& contexts);
  // `effects` may be null: then nothing is played.
  CompleteOrderSystem(Contexts& contexts, EffectHandlerService* effects);

  using ReactiveSystem::Execute;

  // Whether the warehouse holds every entry; "all_materials" counts every
  // stored plant material together. No warehouse covers nothing.
  static bool IsAllRequirementsSatisfied(const OrderedMap<std::string, int32_t>& requirements);
  // The same for one entry.
  static bool IsRequirementSatisfied(const std::string& id, int32_t amount);

  // Takes `amount` from the stored plant materials, from each about the
  // same share of its stock; products are never taken.
  static void SpendAllMaterials(MetaContext& meta, int32_t amount);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  void Complete(GameEntity& order);
  void PlayFeedback(const GameEntity& order, double gold, bool paysXp);

  Contexts& contexts_;
  EffectHandlerService* effects_;
};
