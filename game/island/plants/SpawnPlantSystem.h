#pragma once

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class GameEntity;
class ITimeService;
class TutorialService;

// Fills the main board on the spawn timer up to the plant limit, working off
// the whole backlog in one frame.
class SpawnPlantSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  // Takes the time and tutorial services of the game services, when they run.
  explicit SpawnPlantSystem(Contexts& contexts);
  // Without a time service no growth boost counts; without a tutorial every
  // flow counts as completed.
  SpawnPlantSystem(Contexts& contexts, ITimeService* time, const TutorialService* tutorial);
  void Initialize() override {}
  void Execute() override;

  // One plant of the kind the world's spawn script picks; null when that
  // kind has no progress entity. Plants out of a backlog start partly grown.
  static GameEntity* GeneratePlant(engine::Vec3 position, bool merge);
  // Developer-console commands "fill_board" and "clear_board".
  static void FillBoard();
  static void ClearBoard();

 private:
  bool IsBoosted() const;
  bool IsSwipeDone() const;
  // The spawn text of the last spawn's script, at most once a frame.
  void ShowSpawnText(bool& shown) const;

  Contexts& contexts_;
  ITimeService* time_;
  const TutorialService* tutorial_;
};
