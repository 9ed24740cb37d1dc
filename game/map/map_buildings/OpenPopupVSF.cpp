/*
 * Lets a script open a popup by its id, logging a warning when that cannot be done.
 */
#include "game/map/map_buildings/OpenPopupVSF.h"

#include "framework/script/ScriptFields.h"
#include "framework/utils/Dbg.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

ScriptValue OpenPopupVSF::Execute(FunctionData* functionData) const {
  // An unset condition counts as true. It is tested before the id is evaluated, so a false one
  // skips both the id's evaluation and the warning.
  if (!condition.IsNull() && !condition.GetValue(functionData)) return ScriptValue();
  const std::string id = popupId.IsNull() ? std::string() : popupId.GetValue(functionData);
  UIControlModule* control = UIManager::GetInstance() != nullptr ? UIManager::GetModule<UIControlModule>() : nullptr;
  if (id.empty() || control == nullptr) {
    Dbg::LogWarning("OpenPopup cannot show \"" + id + "\": " + (id.empty() ? "no popup id" : "no UI"));
    return ScriptValue();
  }
  control->ShowPopup(id, PropertiesUpdate());
  return ScriptValue();
}

void OpenPopupVSF::DescribeFields(ScriptFields& fields) { fields.Add("popupId", popupId).Add("condition", condition); }
