#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/action_queue/AbstractAction.h"

class ITimeService;

// Completes in the first frame the callback returns true, asked from the
// first update on.
class CallbackAction final : public AbstractAction {
 public:
  explicit CallbackAction(std::function<bool()> updateAction) : updateAction(std::move(updateAction)) {}
  void Update() override;
  std::string ToString() const override { return "CallbackAction"; }

 private:
  std::function<bool()> updateAction;
};

// Waits that many seconds of scaled frame time while it runs; even zero
// lasts until its first update.
class WaitForSecondsAction final : public AbstractAction {
 public:
  explicit WaitForSecondsAction(float seconds) : seconds(seconds) {}
  void Create() override;
  void Update() override;
  std::string ToString() const override { return "WaitForSecondsAction " + std::to_string(seconds); }

 private:
  float seconds;
  ITimeService* time = nullptr;
};
