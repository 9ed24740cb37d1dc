#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/gamestates/IGameStateTransitionScreen.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "ui/system/UIModule.h"

// The full-screen animation shown while the game passes from one game state
// to another. Each screen has an id; one shows at a time.
class GameStateTransitionUI final : public UIModule, public IGameStateTransitionScreen {
  ENGINE_REFLECT(GameStateTransitionUI)
  struct Data {
    std::string id;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Animation> anim;
    std::string appearClipName;
    std::string disappearClipName;
  };
  using Callback = std::function<void()>;

  std::vector<Data> transitions;

  void Initialize() override {}
  void Destroy() override {}

  // Shows the screen of that id and runs onComplete once its appear clip
  // has played (scaled time). An empty id asks for no screen: none shows
  // and it completes at once; so does an id no screen has, with a warning.
  void AnimateAppear(Callback onComplete, const std::string& transitionId) override;
  // Plays the current screen's disappear clip, then hides the module and
  // runs onComplete. Cuts short a running appear, whose completion never
  // runs. With no current screen it hides and completes at once, warning
  // only when no appear came before it.
  void AnimateDisappear(Callback onComplete) override;

  // Null when no screen is current.
  const Data* currentTransition() const { return current_ >= 0 ? &transitions[current_] : nullptr; }
  bool isWaiting() const { return static_cast<bool>(coroutine_); }

 private:
  // The scene's array as parallel columns ("transitions.id", ...).
  template <class M>
  std::vector<M> Column(M Data::*member) const;
  template <class M>
  void SetColumn(M Data::*member, const std::vector<M>& column);
  std::vector<std::string> IdColumn() const { return Column(&Data::id); }
  void SetIdColumn(std::vector<std::string> c) { SetColumn(&Data::id, c); }
  std::vector<engine::Ref<engine::GameObject>> GoColumn() const { return Column(&Data::go); }
  void SetGoColumn(std::vector<engine::Ref<engine::GameObject>> c) { SetColumn(&Data::go, c); }
  std::vector<engine::Ref<engine::Animation>> AnimColumn() const { return Column(&Data::anim); }
  void SetAnimColumn(std::vector<engine::Ref<engine::Animation>> c) { SetColumn(&Data::anim, c); }
  std::vector<std::string> AppearColumn() const { return Column(&Data::appearClipName); }
  void SetAppearColumn(std::vector<std::string> c) { SetColumn(&Data::appearClipName, c); }
  std::vector<std::string> DisappearColumn() const { return Column(&Data::disappearClipName); }
  void SetDisappearColumn(std::vector<std::string> c) { SetColumn(&Data::disappearClipName, c); }

  void StopWait();
  // Plays the clip and waits its length; 0 without a clip to play.
  float Play(const Data* data, const std::string& clipName);
  void StartWait(float seconds, Callback then);
  engine::Routine Wait(float seconds, Callback then, uint64_t run);

  int current_ = -1;
  // An appear ran since the last disappear, with or without a screen.
  bool appeared_ = false;
  engine::RoutineHandle coroutine_;
  uint64_t runs_ = 0;
};
