#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

class ListController;
namespace ui {
class Text;
}
namespace engine {
class TypeRegistry;
}

// One writer in the writer window: its label, and its press hands the
// writer's name on.
class SnapshotWriterButton final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(SnapshotWriterButton)
  using ClickedAction = std::function<void(const std::string& name)>;

  engine::Ref<ui::Text> nameText;
  std::string writerName;
  ClickedAction clicked;

  void Set(const std::string& name, ClickedAction action);
  // The button's press.
  void Clicked();

 protected:
  void Awake() override;
};

// The list of writers a finished snapshot offers; picking one hides the
// window and hands the name to the action given with Show.
class ChooseSnapshotWriterWindow final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ChooseSnapshotWriterWindow)
  using Chosen = std::function<void(const std::string& name)>;

  engine::Ref<ListController> listController;

  void Show(std::vector<std::string> writerNames, Chosen chosen);
  void Hide();
  bool shown() const;
  const std::vector<std::string>& writerNames() const { return writerNames_; }
  // The buttons of the list, in the writers' order.
  std::vector<SnapshotWriterButton*> Buttons() const;
  // What a writer's button does.
  void Choose(const std::string& name);

 private:
  std::vector<std::string> writerNames_;
  Chosen chosen_;
};

// Offers a snapshot at once after an engine error.
class SnapshotErrorOccuredWindow final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(SnapshotErrorOccuredWindow)
  void Show();
  void Hide();
  bool shown() const;
  // Its button: hides the window and takes a snapshot.
  void Take();
};

// The windows' types, by the names the canvas template gives them.
void RegisterSnapshotTypes(engine::TypeRegistry& registry);
