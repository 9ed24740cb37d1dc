#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {

class Animation;

// One test of a transition: a bool parameter equal to `value`, a trigger
// that is set (and is used up when the transition is taken), or the end of
// the state's clip.
struct AnimatorCondition {
  enum class Kind : uint8_t { Bool, Trigger, ClipEnded };
  Kind kind = Kind::Bool;
  std::string parameter;
  bool value = true;
  bool operator==(const AnimatorCondition&) const = default;
};

// From `from` ("*": any state) to `to` when every condition holds, cross-
// fading over `duration` seconds. Transitions from any state never lead
// back into the state that plays, unless a trigger asks for it.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0;
  bool operator==(const AnimatorTransition&) const = default;

  // Text form: "FROM > TO | cond, cond | seconds", conditions `name` (bool
  // true), `!name` (bool false), `^name` (trigger) or `end`; the last two
  // parts may be left out. Throws std::invalid_argument naming the text.
  static AnimatorTransition Parse(const std::string& text);
};

// A state machine over the clip player on the same object: named states,
// each playing one of the player's clips, and transitions between them
// driven by bool and trigger parameters. In scene files "states" lists
// "State=clip" texts (or a clip name alone, the state named after it),
// "transitions" the text form above and "defaultState" where it starts
// (else the first state).
class Animator : public Behaviour, public Reflectable {
  ENGINE_REFLECT(Animator)
  void AddState(std::string name, std::string clip);
  void AddTransition(AnimatorTransition transition);
  bool HasState(const std::string& name) const;

  void SetBool(const std::string& name, bool value);
  // False for a parameter never set.
  bool GetBool(const std::string& name) const;
  // Stays set until a transition uses it or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  // Leaves the current state for `state`, fading over `duration` seconds.
  // False (and logged) for an unknown state.
  bool CrossFade(const std::string& state, float duration);
  bool Play(const std::string& state) { return CrossFade(state, 0); }
  const std::string& currentState() const { return current_; }

  std::string defaultState;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    std::string clip;
  };

  const State* Find(const std::string& name) const;
  bool Holds(const AnimatorTransition& transition) const;
  Animation* Player() const;
  std::vector<std::string> stateTexts() const;
  void SetStateTexts(std::vector<std::string> texts);
  std::vector<std::string> transitionTexts() const { return transitionTexts_; }
  void SetTransitionTexts(std::vector<std::string> texts);

  std::vector<State> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<std::string> transitionTexts_;
  std::vector<std::pair<std::string, bool>> bools_;
  std::vector<std::string> triggers_;
  std::string current_;
};

}  // namespace engine
