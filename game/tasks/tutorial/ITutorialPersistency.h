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
  // The stored tutorial data; none when nothing is stored or it cannot be reached.
  virtual std::optional<TutorialData> LoadData() { return std::nullopt; }
};
