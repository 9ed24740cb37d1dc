#pragma once

#include "platform/engine/Object.h"
#include "ui/popups/UIPopupProperties.h"

class DialogueSO;

// What the dialogue popup is shown with: the dialogue it plays.
class DialoguePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(DialoguePopupProperties)
  engine::Ref<DialogueSO> dialogueAsset;
};
