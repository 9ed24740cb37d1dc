#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tasks/tutorial/steps/TutorialStep.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class CanvasGroup;
}

// Closes one popup as its step begins.
class ClosePopupOnTutorialStep final : public TutorialStep {
  ENGINE_REFLECT(ClosePopupOnTutorialStep)
  std::string popupId;

  void Enter(const std::string& stepId) override;
  void Exit() override {}
};

// Shows an object of the view (authored hidden) once the chapter tasks
// popup's rows have finished animating, so a hint never points at a row
// still moving.
class AppearAfterChapterTasksAnimationComplete final : public TutorialStep {
  ENGINE_REFLECT(AppearAfterChapterTasksAnimationComplete)
  engine::Ref<engine::GameObject> go;

  ~AppearAfterChapterTasksAnimationComplete() override { Exit(); }
  void Enter(const std::string& stepId) override;
  void Exit() override;

 private:
  void OnAnimationCompleted();
  bool listening_ = false;
};

// Fades the view in after a delay; the view takes touches once it is whole.
class FadeInTutorialStep final : public TutorialStep {
  ENGINE_REFLECT(FadeInTutorialStep)
  engine::Ref<ui::CanvasGroup> canvasGroup;
  float duration = 0;
  float delay = 0;

  void Enter(const std::string& stepId) override;
  void Exit() override {}
  float GetTutorialDelay() const { return delay; }

 private:
  engine::Routine Fade();
};

// Darkens the board but for some pieces (by configuration id) or some cells.
class HighlightBoard final : public TutorialStep {
  ENGINE_REFLECT(HighlightBoard)
  std::vector<std::string> pieceIds;
  std::vector<engine::Vec2Int> tilePositions;
  bool useSortingOrders = false;

  void Enter(const std::string& stepId) override;
  void Exit() override;
  void Pause() override { Exit(); }
  void Resume() override { Enter({}); }

 private:
  std::vector<int32_t> TileX() const;
  std::vector<int32_t> TileY() const;
  void SetTileX(std::vector<int32_t> column);
  void SetTileY(std::vector<int32_t> column);
};

// Lifts UI elements (by id, or every id with a prefix) above the darkening,
// once the view's fade-in delay has passed.
class HighlightUI final : public TutorialStep {
  ENGINE_REFLECT(HighlightUI)
  struct Data {
    std::string id;
    bool raycast = false;
  };
  std::vector<Data> objects;
  std::vector<Data> objectStartWith;

  void Enter(const std::string& stepId) override;
  void Exit() override;
  void Pause() override { Exit(); }
  void Resume() override;

 private:
  engine::Routine HighlightAfter(float delay);
  template <std::vector<HighlightUI::Data> HighlightUI::*List>
  std::vector<std::string> Ids() const;
  template <std::vector<HighlightUI::Data> HighlightUI::*List>
  void SetIds(std::vector<std::string> column);
  template <std::vector<HighlightUI::Data> HighlightUI::*List>
  std::vector<bool> Raycasts() const;
  template <std::vector<HighlightUI::Data> HighlightUI::*List>
  void SetRaycasts(std::vector<bool> column);

  engine::RoutineHandle pending_;
};

// Lifts the dungeon's currency shortly after the step begins, unless a
// reward popup stands over it then.
class HighlightDarkestDungeonCurrencyTutorialStep final : public TutorialStep {
  ENGINE_REFLECT(HighlightDarkestDungeonCurrencyTutorialStep)
  static constexpr float kDelay = 0.2f;
  std::string highlightId;

  void Enter(const std::string& stepId) override;
  void Exit() override;
  void Pause() override;
  void Resume() override;
  bool highlighted() const { return highlighted_; }

 private:
  engine::Routine HighlightLater();
  engine::RoutineHandle pending_;
  bool highlighted_ = false;
  // Paused while waiting or lit: Resume waits and looks again.
  bool paused_ = false;
};
