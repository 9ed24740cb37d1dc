/*
 * Runs a set of named states over the clip player found on the same object, each state naming one
 * of that player's clips. States and transitions arrive as texts, are parsed into plain lists and
 * keep their order there. Start enters a state if none has been entered yet; after that Update
 * tests the transitions and takes at most one per call, through CrossFade, which hands the fade to
 * the player. Bools and triggers keep their values between updates, and taking a transition uses
 * up its triggers.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Returns at least one part and keeps empty ones, so Parse can read the first part unchecked, and
// "A > B || 0.5" yields an empty condition part between two filled ones.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(
        Trim(std::string_view(text).substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string OwnerName(const Component& c) { return c.gameObject() ? c.gameObject()->name() : std::string(); }

}  // namespace

// "Idle > Run | moving, ^go | 0.25" leads from Idle to Run when the bool moving is true and the
// trigger go is set, fading over 0.25 seconds.
AnimatorTransition AnimatorTransition::Parse(const std::string& text) {
  const auto fail = [&](const std::string& why) {
    throw std::invalid_argument("Animator transition \"" + text + "\": " + why);
  };
  const std::vector<std::string> parts = Split(text, '|');
  if (parts.size() > 3) fail("more than three parts");
  const size_t arrow = parts[0].find('>');
  if (arrow == std::string::npos) fail("no \">\" between the states");
  AnimatorTransition t;
  t.from = Trim(std::string_view(parts[0]).substr(0, arrow));
  t.to = Trim(std::string_view(parts[0]).substr(arrow + 1));
  if (t.from.empty() || t.to.empty()) fail("a state name is empty");
  if (t.to == "*") fail("\"*\" cannot be a target");
  // An empty middle part means no conditions at all, but an empty entry within the list, as after
  // a trailing comma, is an error.
  if (parts.size() > 1 && !parts[1].empty()) {
    for (const std::string& c : Split(parts[1], ',')) {
      AnimatorCondition condition;
      if (c == "end") {
        condition.kind = AnimatorCondition::Kind::ClipEnded;
      } else if (c.starts_with('^')) {
        condition.kind = AnimatorCondition::Kind::Trigger;
        condition.parameter = Trim(std::string_view(c).substr(1));
      } else if (c.starts_with('!')) {
        condition.value = false;
        condition.parameter = Trim(std::string_view(c).substr(1));
      } else {
        condition.parameter = c;
      }
      if (condition.kind != AnimatorCondition::Kind::ClipEnded && condition.parameter.empty())
        fail("a condition names no parameter");
      t.conditions.push_back(std::move(condition));
    }
  }
  if (parts.size() > 2) {
    try {
      size_t used = 0;
      t.duration = std::stof(parts[2], &used);
      // stof stops at the first character it cannot use, so "0.5s" leaves used at 3 of 4
      // characters and is refused.
      if (used != parts[2].size() || t.duration < 0) fail("the duration is not a number of seconds");
    } catch (const std::logic_error&) {
      // Reached when stof rejects the text or finds it out of range, and also by the throw just
      // above, since invalid_argument is a logic_error; the message is the same either way.
      fail("the duration is not a number of seconds");
    }
  }
  return t;
}

const FieldTable<Animator>& Animator::Fields() {
  static const FieldTable<Animator> table =
      FieldTable<Animator>()
          .Property("states", &Animator::stateTexts, &Animator::SetStateTexts)
          .Property("transitions", &Animator::transitionTexts, &Animator::SetTransitionTexts)
          .Field("defaultState", &Animator::defaultState);
  return table;
}

std::vector<std::string> Animator::stateTexts() const {
  std::vector<std::string> texts;
  for (const State& s : states_) texts.push_back(s.name == s.clip ? s.name : s.name + "=" + s.clip);
  return texts;
}

void Animator::SetStateTexts(std::vector<std::string> texts) {
  for (const std::string& text : texts) {
    // Only the first "=" separates, so a clip name may hold further ones. A text with nothing
    // before it is dropped by AddState.
    const size_t at = text.find('=');
    if (at == std::string::npos)
      AddState(Trim(text), Trim(text));
    else
      AddState(Trim(std::string_view(text).substr(0, at)), Trim(std::string_view(text).substr(at + 1)));
  }
}

void Animator::SetTransitionTexts(std::vector<std::string> texts) {
  for (const std::string& text : texts) {
    try {
      AddTransition(AnimatorTransition::Parse(text));
      // Kept only once the text has parsed, so the "transitions" property gives back accepted
      // texts; a bad one is logged and the rest still load.
      transitionTexts_.push_back(text);
    } catch (const std::invalid_argument& e) {
      Log::Error("Animator of \"" + OwnerName(*this) + "\": " + e.what());
    }
  }
}

void Animator::AddState(std::string name, std::string clip) {
  if (name.empty()) return;
  for (State& s : states_)
    if (s.name == name) {
      // A repeated name changes the clip in place, so the state keeps its position, which matters
      // because the first state is the fallback start.
      s.clip = std::move(clip);
      return;
    }
  states_.push_back({std::move(name), std::move(clip)});
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

// The pointer leads into states_ and does not outlast an AddState that grows the list.
const Animator::State* Animator::Find(const std::string& name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  for (auto& [key, held] : bools_)
    if (key == name) {
      held = value;
      return;
    }
  bools_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
  for (const auto& [key, held] : bools_)
    if (key == name) return held;
  return false;
}

void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

Animation* Animator::Player() const { return gameObject() ? gameObject()->GetComponent<Animation>() : nullptr; }

bool Animator::CrossFade(const std::string& state, float duration) {
  const State* s = Find(state);
  if (!s) {
    Log::Error("Animator of \"" + OwnerName(*this) + "\" has no state \"" + state + "\"");
    return false;
  }
  // The state changes before the player is consulted, so currentState() names the new state even
  // when this returns false for want of a player or clip.
  current_ = s->name;
  Animation* player = Player();
  if (!player) {
    Log::Error("Animator of \"" + OwnerName(*this) + "\" has no clip player beside it");
    return false;
  }
  return player->CrossFade(s->clip, duration);
}

// Conditions are joined by "and"; with none, a transition from the current state holds at the next
// Update. Nothing is used up here, so a trigger survives a test that fails on a later condition.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.from != "*" && t.from != current_) return false;
  bool triggered = false;
  for (const AnimatorCondition& c : t.conditions) {
    switch (c.kind) {
      case AnimatorCondition::Kind::Bool:
        if (GetBool(c.parameter) != c.value) return false;
        break;
      case AnimatorCondition::Kind::Trigger:
        if (!IsTriggerSet(c.parameter)) return false;
        triggered = true;
        break;
      case AnimatorCondition::Kind::ClipEnded: {
        const Animation* player = Player();
        // Asks whether the player plays anything, not which clip. A looping clip therefore never
        // satisfies "end" by itself, while a missing player counts as ended.
        if (player && player->isPlaying()) return false;
        break;
      }
    }
  }
  // With the bool idle left true, "* > Idle | idle" would otherwise restart Idle on every update.
  // A set trigger lifts the bar, so a state can be restarted on request.
  return t.from != "*" || t.to != current_ || triggered;
}

void Animator::Start() {
  // A state entered before Start, through Play or CrossFade, is kept rather than replaced by the
  // default.
  if (!current_.empty() || states_.empty()) return;
  Play(defaultState.empty() ? states_.front().name : defaultState);
}

void Animator::Update() {
  for (const AnimatorTransition& t : transitions_) {
    if (!Holds(t)) continue;
    // Earlier transitions win when several hold. Only the taken one's triggers are cleared; those
    // of the others stay set for later updates.
    for (const AnimatorCondition& c : t.conditions)
      if (c.kind == AnimatorCondition::Kind::Trigger) ResetTrigger(c.parameter);
    CrossFade(t.to, t.duration);
    return;
  }
}

}  // namespace engine
