#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tutorial/TutorialEvents.h"

// Hears the tutorial events of one name while it lives, keeping a copy of
// each payload.
class TutorialEventRecorder {
 public:
  template <class T>
  explicit TutorialEventRecorder(const TutorialEvent<T>& event) : name_(event.id) {
    event.AddListener(action_);
  }
  ~TutorialEventRecorder() { TutorialEventDispatcher::RemoveEventListener(name_, action_); }
  TutorialEventRecorder(const TutorialEventRecorder&) = delete;
  TutorialEventRecorder& operator=(const TutorialEventRecorder&) = delete;

  int count() const { return static_cast<int>(payloads_.size()); }
  // The payloads of kind T, in the order sent.
  template <class T>
  std::vector<T> Payloads() const {
    std::vector<T> out;
    for (const auto& payload : payloads_)
      if (const auto* data = dynamic_cast<const T*>(payload.get())) out.push_back(*data);
    return out;
  }

 private:
  void On(const std::string&, const TutorialEventData& payload) { payloads_.push_back(payload.Clone()); }

  std::string name_;
  std::vector<std::unique_ptr<TutorialEventData>> payloads_;
  TutorialEventDispatcher::EventDispatchAction action_{this, &TutorialEventRecorder::On};
};
