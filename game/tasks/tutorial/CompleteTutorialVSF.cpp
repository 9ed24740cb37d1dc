/*
 * Resolves the flow id against the call's record and has the tutorial service mark that flow
 * completed; a null or sandboxed record changes nothing, and either way the script gets a default
 * ScriptValue.
 */
#include "game/tasks/tutorial/CompleteTutorialVSF.h"

#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"

ScriptValue CompleteTutorialVSF::Execute(FunctionData* data) const {
  if (data == nullptr || data->isSandbox) return ScriptValue();
  GameServices::Tutorial()->SetFlowCompleted(flowId.GetValue(data));
  return ScriptValue();
}

void CompleteTutorialVSF::DescribeFields(ScriptFields& fields) { fields.Add("flowId", flowId); }
