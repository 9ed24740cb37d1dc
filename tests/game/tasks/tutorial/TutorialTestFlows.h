#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tasks/tutorial/TutorialFlowsAsset.h"

// Flows as the asset writes them, for tests: {"flows": [...]} of `entries`,
// each an entry object. Fails the read loudly.
inline std::vector<std::unique_ptr<TutorialFlow>> TestFlows(const std::string& entries) {
  std::vector<std::string> errors;
  auto flows = TutorialFlowsAsset::Read("{\"flows\": [" + entries + "]}", errors);
  if (!errors.empty()) throw std::runtime_error(errors.front());
  return flows;
}

// A flow "<id>" whose checkpoint step "<id>_1" any next button ends.
inline std::string OneStepFlow(const std::string& id) {
  return R"({"flow": {"flowId": ")" + id + R"(", "nodes": [
      {"event": {"id": "NextButtonClicked", "data": {"kind": "NextButtonClicked"}}},
      {"step": {"id": ")" +
         id + R"(_1", "viewTemplate": "-", "isCheckpoint": true}},
      {"event": {"id": "NextButtonClicked", "data": {"kind": "NextButtonClicked"}}}]}})";
}
