#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // since the previous frame
  Vec2 startPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// A pointer event from a backend or a script: a finger (or the mouse, which
// acts as finger 0) goes down, moves or goes up at a screen position.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
  int fingerId = 0;
  Vec2 position;
};

// Keys that text entry and the developer console react to; Escape is also
// the back input, which closes the top popup.
enum class KeyCode { Backspace, Return, Escape, Tab, UpArrow, DownArrow };

// A key by its name ("Tab", "UpArrow"; any letter case), as settings write it.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// One step of a scripted run (--input): a pointer event, typed text or a key,
// due at the start of a frame (1 is the first frame).
struct ScriptedInput {
  int64_t frame = 1;
  enum class Kind { Pointer, Text, Key } kind = Kind::Pointer;
  PointerEvent pointer;
  std::string text;
  KeyCode key = KeyCode::Return;
};

// Touch state as the game sees it in one frame.
class Input {
 public:
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  Vec2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton() const { return mouseDown_; }
  bool GetMouseButtonDown() const { return mousePressedThisFrame_; }
  bool GetMouseButtonUp() const { return mouseReleasedThisFrame_; }

  // Text typed and keys pressed during the frame.
  const std::string& inputString() const { return inputString_; }
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;

  // Queued events become this frame's touches at the start of the frame.
  void Queue(const PointerEvent& event) { queued_.push_back(event); }
  void QueueText(std::string text) { queuedText_ += text; }
  // A whole press: down at the next frame, up at the one after (a script's
  // or a repeating key's).
  void QueueKey(KeyCode key) {
    queuedKeys_.push_back(key);
    queuedPresses_.push_back(key);
  }
  // A window's own key-down and key-up.
  void QueueKeyDown(KeyCode key) { queuedKeys_.push_back(key); }
  void QueueKeyUp(KeyCode key) { queuedKeyUps_.push_back(key); }
  void BeginFrame(bool multiTouch);

  // A script of input steps, queued frame by frame by PlayScript; replaces
  // any earlier script.
  void SetScript(std::vector<ScriptedInput> steps);
  void PlayScript(int64_t frame);

 private:
  std::vector<Touch> touches_;
  std::vector<PointerEvent> queued_;
  std::string queuedText_, inputString_;
  std::vector<KeyCode> queuedKeys_, keysDown_;
  // Presses whose key goes up a frame after it went down.
  std::vector<KeyCode> queuedPresses_, pressesDown_;
  std::vector<KeyCode> queuedKeyUps_, keysUp_;
  std::vector<ScriptedInput> script_;
  size_t scriptNext_ = 0;
  Vec2 mousePosition_;
  bool mouseDown_ = false;
  bool mousePressedThisFrame_ = false;
  bool mouseReleasedThisFrame_ = false;
};

}  // namespace engine
