#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// Pays radio-station rewards: a claim is paid on the main island as soon as
// it is raised, and a claim raised elsewhere waits for the next entry into
// the main island. Runs in every game state.
class RadioStationSystem final : public entities::IInitializeSystem,
                                 public entities::IExecuteSystem,
                                 public entities::ITearDownSystem {
 public:
  static constexpr const char* kSource = "radio_station";
  static constexpr const char* kTitleTerm = "UI/audio_ads/radio_station_reward_text";

  explicit RadioStationSystem(Contexts& contexts);
  ~RadioStationSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  // Runs one reward script drawn from the configured list and shows what it
  // granted. False when there is nothing to draw from, so the claim waits.
  bool ClaimRewards();

 private:
  bool OnMainIsland() const;

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> claims_;
  std::unique_ptr<entities::Collector> entering_;
  entities::Group* pending_ = nullptr;
};
