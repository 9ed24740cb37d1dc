#pragma once

#include <memory>
#include <vector>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;
class GameEntity;
class MetaContext;
class MetaEntity;
class EffectContext;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// Runs the effects of equipped items (those of every rarity the item has
// reached, its passive effect and its set's effect) when a level is entered,
// an item is equipped or changes, or items are switched back on; and ends
// the effect entities and takes away the world entities (pets, workers) an
// item's effect made once that item is unequipped or no longer applies, or
// its set breaks.
class ApplyItemEffectsSystem final : public entities::IInitializeSystem,
                                     public entities::IExecuteSystem,
                                     public entities::ITearDownSystem {
 public:
  explicit ApplyItemEffectsSystem(Contexts& contexts);
  ~ApplyItemEffectsSystem() override;
  void Initialize() override;
  void Execute() override;
  // Lets go of what the collectors hold.
  void TearDown() override;

  // The rarity, passive and set effects of the item, when it applies, each
  // unless its effect entity runs already.
  static void ApplyItem(MetaEntity& item);
  // Ends every item's effect entity whose item is gone, unequipped or no
  // longer applies, and every set effect whose set is broken.
  static void WithdrawEffects(MetaContext& meta);
  // Flags destroyed every world entity whose item is gone, unequipped or no
  // longer applies.
  static void WithdrawGeneratedEntities(GameContext& game, MetaContext& meta);

 private:
  GameContext& game_;
  MetaContext& meta_;
  std::unique_ptr<entities::Collector> disableItems_;
  std::unique_ptr<entities::Collector> enteringLevel_;
  std::unique_ptr<entities::Collector> equipped_;
  std::unique_ptr<entities::Collector> unequipped_;
  entities::Group* equippedItems_ = nullptr;
  std::vector<MetaEntity*> buffer_;
};
