#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;
namespace entities {
class Collector;
}

// The pirate-offer ship: it sails in beside the main board when an offer
// comes, lies at its berth while the offer lives (placed at once on entering
// the main world) and sails out when the offer ends.
class PirateOfferShipSystem final : public entities::IInitializeSystem,
                                    public entities::IExecuteSystem,
                                    public entities::ITearDownSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/PirateShip";
  static constexpr const char* kSegmentedPrefab = "Prefabs/PirateShipSegmented";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/PirateShipContextUI";
  static constexpr float kSailSeconds = 5;
  // How far right of the berth the ship comes from and goes to.
  static constexpr float kSailDistance = 10;

  explicit PirateOfferShipSystem(Contexts& contexts);
  ~PirateOfferShipSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  // The main board's position plus (board size + (0.5, 0.5)) scaled by
  // `corner`, component-wise; the origin without a main board.
  static engine::Vec2 GetPosition(GameContext& game, engine::Vec2Int corner);
  // Where the ship lies at anchor: right of the board's right edge.
  static engine::Vec2 GetPiratePosition(GameContext& game);

 private:
  void CreateShip(bool animate);
  void DestroyShip();

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> offerChanges_;
  std::unique_ptr<entities::Collector> arrivals_;
  std::unique_ptr<entities::Collector> worldEntries_;
  std::unique_ptr<entities::Collector> boardChanges_;
};
