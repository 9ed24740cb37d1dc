#pragma once

#include <memory>
#include <vector>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class GameContext;
class GameEntity;
namespace entities {
class Collector;
class Group;
class Matcher;
}  // namespace entities

// The base of a level-action kind: Start runs once for the action of its kind
// that begins executing, Update every later frame until the action ends.
class LevelActionSystem : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  ~LevelActionSystem() override;

  void Initialize() override;
  void Execute() override;

 protected:
  explicit LevelActionSystem(GameContext& game);

  virtual const entities::Matcher& Matcher() const = 0;
  virtual void Init() {}
  virtual void AfterExecute() {}
  virtual void Start(GameEntity&) {}
  virtual void Update(GameEntity&) {}

  GameContext& gameContext;
  entities::Group* actionGroup = nullptr;
  std::unique_ptr<entities::Collector> actionCollector;

 private:
  std::vector<GameEntity*> buffer_;
};
