#pragma once

#include <span>

#include "game/map/chapters/ChapterExtensions.h"
#include "generated/GameEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The chapter state's phases. Entering shows the meta HUD around the story's
// current chapter, loading it when none is loaded; leaving saves and unloads
// it, so no chapter scene stands behind a world.
class EnteringChapterGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kChapterQueue = "chapter";
  static constexpr const char* kMusic = "Sounds/Music/Home-Screen";
  static constexpr float kCameraSize = 8;
  EnteringChapterGameStateSystem(Contexts& contexts, ChapterServices services);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  ChapterServices services_;
};

class EnteredChapterGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit EnteredChapterGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

class ExitingChapterGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  ExitingChapterGameStateSystem(Contexts& contexts, ChapterServices services);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  ChapterServices services_;
};

class ExitedChapterGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ExitedChapterGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};

// Clears the wait for the chapter scene once no transition, popup or queued
// step stands in front of it.
class ChapterSceneReadySystem final : public entities::IExecuteSystem {
 public:
  ChapterSceneReadySystem(Contexts& contexts, ChapterServices services);
  void Execute() override;

 private:
  Contexts& contexts_;
  ChapterServices services_;
};
