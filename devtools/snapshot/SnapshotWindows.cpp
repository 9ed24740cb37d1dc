/*
 * Runs the windows through which a user starts a snapshot and picks a writer for it. Show fills
 * the list with one button per writer; a press travels from the button's Clicked to the window's
 * Choose, which hides the window and calls the action given to Show. The error window instead
 * leads straight to VelkSnapshot's Take. Visibility is the active state of each window's game
 * object, so no separate flag can drift from it.
 */
#include "devtools/snapshot/SnapshotWindows.h"

#include <utility>

#include "devtools/snapshot/VelkSnapshot.h"
#include "framework/utils/lists/ListController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

const engine::FieldTable<SnapshotWriterButton>& SnapshotWriterButton::Fields() {
  using T = SnapshotWriterButton;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("nameText", &T::nameText)
                                                 .Field("writerName", &T::writerName)
                                                 .Method("Clicked", &T::Clicked);
  return table;
}

// The listener reads clicked at press time, so it can be attached before Set has run; a press
// until then does nothing.
void SnapshotWriterButton::Awake() {
  if (auto* button = gameObject()->GetComponent<ui::Button>()) button->onClick.AddListener([this] { Clicked(); });
}

void SnapshotWriterButton::Set(const std::string& name, ClickedAction action) {
  writerName = name;
  clicked = std::move(action);
  if (ui::Text* text = nameText.get()) text->SetText(name);
}

void SnapshotWriterButton::Clicked() {
  if (clicked) clicked(writerName);
}

const engine::FieldTable<ChooseSnapshotWriterWindow>& ChooseSnapshotWriterWindow::Fields() {
  using T = ChooseSnapshotWriterWindow;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("listController", &T::listController).Method("Hide", &T::Hide);
  return table;
}

// Replaces the names and action of an earlier Show, even one that was never answered. Without a
// list controller the window still appears, but with no buttons.
void ChooseSnapshotWriterWindow::Show(std::vector<std::string> writerNames, Chosen chosen) {
  writerNames_ = std::move(writerNames);
  chosen_ = std::move(chosen);
  gameObject()->SetActive(true);
  ListController* list = listController.get();
  if (list == nullptr) return;
  // Clears the earlier call's buttons, which would otherwise stay in front of the new ones.
  list->ClearList();
  for (const std::string& name : writerNames_)
    list->AddElement().OnCreate<SnapshotWriterButton>([&](SnapshotWriterButton* button) {
      if (button != nullptr) button->Set(name, [this](const std::string& chosenName) { Choose(chosenName); });
    });
}

// Items without a scene object are skipped, so the result can be shorter than the list. An item
// whose object lacks the button component adds a null entry.
std::vector<SnapshotWriterButton*> ChooseSnapshotWriterWindow::Buttons() const {
  std::vector<SnapshotWriterButton*> buttons;
  if (ListController* list = listController.get())
    for (size_t i = 0; i < list->Length(); ++i)
      if (engine::GameObject* object = list->Item(i).SceneObject())
        buttons.push_back(object->GetComponent<SnapshotWriterButton>());
  return buttons;
}

void ChooseSnapshotWriterWindow::Hide() { gameObject()->SetActive(false); }

bool ChooseSnapshotWriterWindow::shown() const { return gameObject()->activeSelf(); }

void ChooseSnapshotWriterWindow::Choose(const std::string& name) {
  // The action may show the window again for another snapshot.
  Chosen chosen = std::move(chosen_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. A second
  // Choose before the next Show then only hides the window.
  chosen_ = nullptr;
  // Hiding comes before the action; the other way round would close a window that the action had
  // just shown again.
  Hide();
  if (chosen) chosen(name);
}

const engine::FieldTable<SnapshotErrorOccuredWindow>& SnapshotErrorOccuredWindow::Fields() {
  using T = SnapshotErrorOccuredWindow;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Method("Take", &T::Take).Method("Hide", &T::Hide);
  return table;
}

void SnapshotErrorOccuredWindow::Show() { gameObject()->SetActive(true); }

void SnapshotErrorOccuredWindow::Hide() { gameObject()->SetActive(false); }

bool SnapshotErrorOccuredWindow::shown() const { return gameObject()->activeSelf(); }

// Hides first, so an error logged while the snapshot starts can bring the window back, and the
// window is closed even if Take throws.
void SnapshotErrorOccuredWindow::Take() {
  Hide();
  VelkSnapshot::Instance().Take();
}

const engine::FieldTable<VelkSnapshotCanvas>& VelkSnapshotCanvas::Fields() {
  static const engine::FieldTable<VelkSnapshotCanvas> table;
  return table;
}

void RegisterSnapshotTypes(engine::TypeRegistry& registry) {
  registry.Register<VelkSnapshotCanvas>("VelkSnapshotCanvas");
  registry.Register<ChooseSnapshotWriterWindow>("ChooseSnapshotWriterWindow");
  registry.Register<SnapshotWriterButton>("SnapshotWriterButton");
  registry.Register<SnapshotErrorOccuredWindow>("SnapshotErrorOccuredWindow");
}
