#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

// The list of writers a finished snapshot offers; picking one hides the
// window and hands the name to the action given with Show.
class ChooseSnapshotWriterWindow final : public engine::Behaviour {
 public:
  using Chosen = std::function<void(const std::string& name)>;

  void Show(std::vector<std::string> writerNames, Chosen chosen);
  void Hide();
  bool shown() const;
  const std::vector<std::string>& writerNames() const { return writerNames_; }
  // A writer's button press.
  void Choose(const std::string& name);

 private:
  std::vector<std::string> writerNames_;
  Chosen chosen_;
};

// Offers a snapshot at once after an engine error.
class SnapshotErrorOccuredWindow final : public engine::Behaviour {
 public:
  void Show();
  void Hide();
  bool shown() const;
  // Its button: hides the window and takes a snapshot.
  void Take();
};
