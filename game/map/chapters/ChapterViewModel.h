#pragma once

#include <cstdint>
#include <string>

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;
class MetaEntity;

// A chapter card of the meta screen: the chapter's name and banner, whether
// it is locked, current or completed, its progress, whether the stars held
// pay for a task, and the commands to review it, close the review, move on
// and ask for more.
class ChapterViewModel final : public ViewModelBase,
                               public IAnyChapterListener,
                               public IAnyChapterCompletedListener,
                               public ICurrencyListener,
                               public IAnyChapterProgressionListener {
  ENGINE_REFLECT(ChapterViewModel)
 public:
  enum class Status : int32_t { Locked = 0, Current = 1, Completed = 2 };
  static const engine::EnumInfo& StatusNames();
  static constexpr const char* kStar = "star";

  // A chapter id, or nothing (or the loaded chapter's id): the loaded chapter.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& chapterId);
  void Destroy() override;

  void OpenChapterView();
  void CloseChapterView();
  void OpenChapterTasksPopup();
  void CompleteRenovationArea();

  void OnAnyChapter(GameEntity* entity) override;
  void OnAnyChapterCompleted(GameEntity* entity) override;
  void OnCurrency(MetaEntity* entity, double amount) override;
  void OnAnyChapterProgression(GameEntity* entity, int32_t completedTasks, int32_t totalTasks) override;

  const std::string& Name() const { return name_; }
  const engine::SpritePtr& Banner() const { return banner_; }
  bool HasNext() const { return hasNext_; }
  bool IsCompleted() const { return isCompleted_; }
  bool HasNextAndIsCompleted() const { return hasNext_ && isCompleted_; }
  Status CurrentStatus() const { return status_; }
  int32_t AvailableTasks() const { return availableTasks_; }
  bool CanCompleteTask() const { return availableTasks_ > 0; }
  int32_t CompletedTaskAmount() const { return completedTaskAmount_; }
  int32_t TotalTaskAmount() const { return totalTaskAmount_; }
  const std::string& areaId() const { return areaId_; }
  bool isCurrent() const { return current_; }

 private:
  void UpdateContent(const std::string& areaId);
  void UpdateStatus();
  void UpdateProgression();
  void UpdateAvailableTasks();

  std::string areaId_;
  bool current_ = false;
  entities::EntityHandle<GameEntity> listener_;
  entities::EntityHandle<MetaEntity> star_;
  std::string name_;
  engine::SpritePtr banner_;
  bool hasNext_ = false;
  bool isCompleted_ = false;
  Status status_ = Status::Locked;
  int32_t availableTasks_ = 0;
  int32_t completedTaskAmount_ = 0;
  int32_t totalTaskAmount_ = 1;
};
