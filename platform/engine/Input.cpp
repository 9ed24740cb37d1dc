/*
 * Turns input queued between frames into the state the game reads during one frame. The Queue
 * functions only collect; BeginFrame moves what they collected into the visible touches, keys and
 * text, and replaces the previous frame's. PlayScript feeds the same queues, so it must run before
 * the BeginFrame of the frame in which its steps are due.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

void Input::BeginFrame(bool multiTouch) {
  // Touches that ended last frame are gone; the rest are stationary until moved.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  mousePressedThisFrame_ = mouseReleasedThisFrame_ = false;
  inputString_ = std::move(queuedText_);
  // A moved-from string or vector has no guaranteed content, so each queue is cleared explicitly.
  queuedText_.clear();
  keysDown_ = std::move(queuedKeys_);
  queuedKeys_.clear();
  keysUp_ = std::move(queuedKeyUps_);
  queuedKeyUps_.clear();
  // Must come before pressesDown_ is replaced: it still holds the presses that went down last
  // frame. A key queued whole is thus down in frame 5 and up in frame 6.
  keysUp_.insert(keysUp_.end(), pressesDown_.begin(), pressesDown_.end());
  pressesDown_ = std::move(queuedPresses_);
  queuedPresses_.clear();

  // A release in the frame its press arrived waits a frame, so the game
  // always sees the Began phase.
  std::vector<PointerEvent> carried;
  for (const PointerEvent& e : queued_) {
    // Once one event waits, all later ones wait too, whatever their finger, so the order of
    // arrival is kept.
    if (!carried.empty()) {
      carried.push_back(e);
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    // Set even without a touch, so the mouse position follows a pointer that is not pressed.
    if (e.fingerId == 0) mousePosition_ = e.position;
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        if (it != touches_.end()) break;
        // Without multi-touch, a second finger gets no touch, and its later moves and releases
        // find none and are dropped.
        if (!multiTouch && !touches_.empty()) break;
        touches_.push_back(Touch{e.fingerId, e.position, {}, e.position, TouchPhase::Began, 1});
        if (e.fingerId == 0) mouseDown_ = mousePressedThisFrame_ = true;
        break;
      case PointerEvent::Kind::Move:
        if (it == touches_.end()) break;
        // Several moves in one frame add up: x going 10, 14, 20 gives a delta of 10.
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        break;
      case PointerEvent::Kind::Up:
      case PointerEvent::Kind::Cancel:
        if (it == touches_.end()) break;
        if (it->phase == TouchPhase::Began) {
          carried.push_back(e);
          break;
        }
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        it->phase = e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        if (e.fingerId == 0) {
          mouseDown_ = false;
          mouseReleasedThisFrame_ = true;
        }
        break;
    }
  }
  queued_ = std::move(carried);
}

bool Input::GetKeyDown(KeyCode key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::GetKeyUp(KeyCode key) const { return std::find(keysUp_.begin(), keysUp_.end(), key) != keysUp_.end(); }

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  static constexpr std::pair<const char*, KeyCode> kNames[] = {
      {"backspace", KeyCode::Backspace}, {"return", KeyCode::Return},
      {"escape", KeyCode::Escape},       {"tab", KeyCode::Tab},
      {"uparrow", KeyCode::UpArrow},     {"downarrow", KeyCode::DownArrow}};
  std::string lower(name);
  // std::tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [known, key] : kNames)
    if (lower == known) return key;
  return std::nullopt;
}

void Input::SetScript(std::vector<ScriptedInput> steps) {
  // PlayScript walks the steps once in frame order; the stable sort keeps steps of the same frame
  // as they were given.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
  script_ = std::move(steps);
  scriptNext_ = 0;
}

void Input::PlayScript(int64_t frame) {
  // Steps of frames already past are queued as well, so a skipped frame number loses none.
  for (; scriptNext_ < script_.size() && script_[scriptNext_].frame <= frame; ++scriptNext_) {
    const ScriptedInput& step = script_[scriptNext_];
    switch (step.kind) {
      case ScriptedInput::Kind::Pointer: Queue(step.pointer); break;
      case ScriptedInput::Kind::Text: QueueText(step.text); break;
      case ScriptedInput::Kind::Key: QueueKey(step.key); break;
    }
  }
}

}  // namespace engine
