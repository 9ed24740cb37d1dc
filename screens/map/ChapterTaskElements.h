#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

class GameEntity;
class ObjectPreview;
namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace ui {
class Text;
}

namespace ChapterTaskTimers {
// Runs the action after that many seconds of scaled time on the engine loop,
// whatever becomes of the object that asked: a row that leaves a closed
// popup still finishes leaving.
void AfterSeconds(float seconds, std::function<void()> action);
}  // namespace ChapterTaskTimers

// One row of the chapter's tasks: the task's name and price, animated in
// and out; its button completes the task when the player can pay.
class UIChapterTaskElement final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIChapterTaskElement)
  engine::Ref<engine::GameObject> buttonPosition;
  engine::Ref<ui::Text> nameText;
  engine::Ref<ui::Text> costText;
  engine::Ref<engine::Animation> anim;
  std::string appearClip;
  std::string appearedClip;
  std::string disappearClip;

  const std::string& ID() const { return id_; }
  bool IsDisappearing() const { return disappearing_; }

  void Show(const GameEntity& task, bool animate);
  // A second hide while one runs is dropped with its completion.
  void Hide(std::function<void()> completion);
  void Complete();
  // The appear clip's last event: settles the row unless it is leaving.
  void AppearedClip();

 private:
  void Play(const std::string& clip);
  void FinishHide(std::function<void()> completion);

  std::string id_;
  bool disappearing_ = false;
};

// One reward object as a rendered preview, with its name.
class UIRewardNode final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIRewardNode)
  engine::Ref<ObjectPreview> preview;
  engine::Ref<ui::Text> title;

  void Set(const std::string& objectId);
};
