#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the tutorial stands: the flows and steps done, and the step a
// returning player resumes at.
struct TutorialData {
  struct Checkpoint {
    std::optional<std::string> flowId;
    std::optional<std::string> stepId;
  };
  std::vector<std::string> completedFlows;
  std::vector<std::string> completedSteps;
  Checkpoint checkpoint;
};

// Where the tutorial record is kept.
class ITutorialPersistency {
 public:
  virtual ~ITutorialPersistency() = default;
  virtual void Save(const TutorialData& data) = 0;
  // The stored data; empty when nothing is stored.
  virtual TutorialData LoadData() = 0;
  // Writes the data at once, also while the game is still starting.
  virtual void SaveNow(const TutorialData& data) { Save(data); }
};
