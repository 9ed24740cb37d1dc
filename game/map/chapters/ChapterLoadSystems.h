#pragma once

#include <memory>
#include <span>

#include "core/action_queue/AbstractAction.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class TextFlyingObjectData;
namespace entities {
class Group;
}

// Takes the loaded chapter down: its scene, its tasks and itself go at the
// end of the frame.
class UnloadChapterSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit UnloadChapterSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  entities::Group& tasks_;
};

// Turns a load request into the chapter entity and its tasks, restored from
// the chapter's record; the first load of a run also rebuilds the list of
// completed chapters. A faulty chain or an unknown chapter is refused.
class LoadChapterSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  LoadChapterSystem(Contexts& contexts, ChapterServices services);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  ChapterServices services_;
};

// Replaces the completed chapter by the one its configuration names next.
class UnlockNextChapterSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit UnlockNextChapterSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Moves the story on: asks for the next chapter and shows its name rising
// over the screen, the meta screen hidden meanwhile.
class LoadNextChapterAction final : public AbstractAction {
 public:
  static constexpr const char* kFlyingText = "Prefabs/UI/FlyingObjects/NewAreaFlyingText";
  void Start() override;
  void Update() override;
  void End() override;
  std::string ToString() const override { return "LoadNextChapterAction"; }

 private:
  std::shared_ptr<TextFlyingObjectData> text_;
};
