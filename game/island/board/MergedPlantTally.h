#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/entities/EntityIndex.h"
#include "platform/entities/IGroupObserver.h"

class GameContext;
namespace entities {
class Entity;
class Group;
}  // namespace entities

// The sum of the merged amounts of the board's plants, kept as plants merge,
// go or change, so counting the board costs nothing per plant. Registered on
// the game context like an index, which ties its life to the context's.
class MergedPlantTally final : public entities::EntityIndex, private entities::IGroupObserver {
 public:
  static constexpr const char* kName = "MergedPlantTally";

  // The context's tally, registered on first use.
  static MergedPlantTally& Of(GameContext& game);

  explicit MergedPlantTally(GameContext& game);
  ~MergedPlantTally() override;

  int64_t total() const noexcept { return total_; }

  void Activate() override;
  void Deactivate() override;
  bool isActive() const noexcept override { return active_; }

 private:
  void OnEntityAdded(entities::Group&, entities::Entity& entity, int index,
                     const entities::IComponent* component) override;
  void OnEntityRemoved(entities::Group&, entities::Entity& entity, int, const entities::IComponent*) override;
  void OnEntityUpdated(entities::Group&, entities::Entity& entity, int index, const entities::IComponent*,
                       const entities::IComponent* current) override;
  void Set(const entities::Entity& entity, int32_t amount);

  entities::Group* group_;
  bool active_ = false;
  int64_t total_ = 0;
  // Each member's amount as last counted: a leaving member's component may
  // already be gone.
  std::unordered_map<const entities::Entity*, int32_t> amounts_;
};
