#pragma once

#include <string>

#include "core/action_queue/AbstractAction.h"

// Adds one block request to the input blocker; completes at once.
class BlockInputAction final : public AbstractAction {
 public:
  void Start() override;
  std::string ToString() const override { return "BlockInputAction"; }
};

// Withdraws one block request; completes at once.
class UnblockInputAction final : public AbstractAction {
 public:
  void Start() override;
  std::string ToString() const override { return "UnblockInputAction"; }
};

// Loads a base-panels asset and shows or hides its panels; completes at once.
class SetBasePanelsAction final : public AbstractAction {
 public:
  SetBasePanelsAction(std::string id, bool show) : id(std::move(id)), show(show) {}
  void Start() override;
  std::string ToString() const override { return "SetBasePanelsAction " + id; }

 private:
  std::string id;
  bool show;
};
