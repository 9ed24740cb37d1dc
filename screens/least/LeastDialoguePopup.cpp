/*
 * Steps through a dialogue asset in the frame's box, one line per press of its button. Setting the
 * properties goes back to the first line, and Next either advances the index and redraws or closes
 * the popup.
 */
#include "screens/least/LeastDialoguePopup.h"

#include <string>

#include "game/map/chapters/DialogueSO.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/least/LeastFrameView.h"
#include "ui/utils/UIHelper.h"

// The header declares these templates extern, so this is where their code is generated; without
// these two lines the program would not link.
template class UIFrame<DialoguePopupProperties>;
template class UIPopup<DialoguePopupProperties>;

namespace {

void SetText(engine::GameObject& frame, const char* path, const std::string& value) {
  if (engine::GameObject* o = frame.Find(path))
    if (auto* text = o->GetComponent<ui::Text>()) text->SetText(value);
}

}  // namespace

const engine::FieldTable<LeastDialoguePopup>& LeastDialoguePopup::Fields() {
  static const engine::FieldTable<LeastDialoguePopup> table = engine::FieldTable<LeastDialoguePopup>()
                                                                  .Inherit(UIPopup<DialoguePopupProperties>::Fields())
                                                                  .Method("Next", &LeastDialoguePopup::Next);
  return table;
}

void LeastDialoguePopup::OnInitialized() {
  engine::Ref<LeastDialoguePopup> self(this);
  // The button's handler may outlast the popup, so it holds a reference it can test instead of a
  // bare this.
  LeastFrameView::WireClose(*gameObject(), [self] {
    if (self) self->Next();
  });
}

void LeastDialoguePopup::OnPropertiesSet() {
  line_ = 0;
  ShowLine();
}

void LeastDialoguePopup::Next() {
  const DialogueSO* dialogue = properties ? properties->dialogueAsset.get() : nullptr;
  // Adding to the index avoids size() - 1, which would wrap around for an empty dialogue. With 3
  // lines, index 2 gives 3 >= 3 and closes.
  if (dialogue == nullptr || line_ + 1 >= dialogue->lines.size()) {
    Close();
    return;
  }
  ++line_;
  ShowLine();
}

void LeastDialoguePopup::ShowLine() {
  const DialogueSO* dialogue = properties ? properties->dialogueAsset.get() : nullptr;
  // With no dialogue or no line to show, the popup's id becomes the title and old text is cleared.
  if (dialogue == nullptr || line_ >= dialogue->lines.size()) {
    SetText(*gameObject(), "Box/Title", id);
    SetText(*gameObject(), "Box/Lines", "");
    return;
  }
  const DialogueLine& line = dialogue->lines[line_];
  const ActorSO* actor = line.actor.get();
  std::string title = actor ? actor->actorName : std::string();
  // The emotion follows the name in brackets, and only when there is an actor to name.
  if (actor && !line.actorEmotion.empty()) title += " (" + line.actorEmotion + ")";
  SetText(*gameObject(), "Box/Title", title);
  SetText(*gameObject(), "Box/Lines",
          (line.actorPosition == ActorPosition::Right ? "> " : "< ") + UIHelper::Translate(line.text));
}
