#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tasks/tutorial/TutorialFlow.h"

// The tutorial flows asset, our own JSON:
//   {"flows": [{"enabled": bool, "flow": {"flowId", "requiredFlows", "oneTime", "nodes": [...]}}]}
// Each node is one of
//   {"event": {"id": name, "data": {"kind": payload kind, fields...}}}
//   {"condition": {"kind": catalogue name, settings...}}
//   {"step": {"id", "viewTemplate", "isCheckpoint"}}
// A flow with a node that does not read is left out, with an error naming
// the flow and the node; the other flows load. The `enabled` flag is kept in
// the asset for its authors only.
namespace TutorialFlowsAsset {

std::vector<std::unique_ptr<TutorialFlow>> Read(const std::string& text, std::vector<std::string>& errors);

// The payload kinds and condition kinds by the names the asset uses.
std::unique_ptr<TutorialEventData> MakeEventData(const std::string& kind);
bool IsConditionKind(const std::string& kind);

}  // namespace TutorialFlowsAsset
