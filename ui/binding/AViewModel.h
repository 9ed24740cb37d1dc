#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/FieldTable.h"

class AViewModel;

struct PropertyChangedEventArgs {
  const std::string& propertyName;
};

using PropertyChangedHandler = engine::Delegate<void(AViewModel* sender, const PropertyChangedEventArgs& args)>;

// Holds what a view shows and announces, by property name, that a value
// changed. Binders below it read the properties by name through its field
// table.
class AViewModel : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(AViewModel)
  virtual void AddPropertyChanged(const PropertyChangedHandler& handler);
  // Removes the last registration of that handler.
  virtual void RemovePropertyChanged(const PropertyChangedHandler& handler);
  bool HasPropertyChangedListeners() const { return listeners_ && !listeners_->empty(); }

  // Calls every listener at once, in the order they were added. Nothing is
  // compared or remembered: the same name twice refreshes twice. With the
  // name check on, a name the class does not list stops the process.
  void OnPropertyChanged(const std::string& propertyName);
  // A name written in place, as most are: the string the listeners get is
  // kept between announcements, so a name raised every frame allocates
  // nothing.
  void OnPropertyChanged(const char* propertyName);

  // Whether a template can bind `name` or the class says only code listens
  // to it: a field of its table, a "Properties." field of its record's
  // table, or a name the table lists as raised for code only.
  bool Lists(std::string_view name) const;
  // On where the UI check is (ISLES_UI_CHECK, set for every test), so a
  // view model that announces a name no template can bind fails its test.
  static bool checkingNames();
  static void SetCheckingNames(bool on);

  // The frame's properties record behind "Properties." names: the table of
  // the record's declared class and the record, null while none is set.
  // A view model without a record has no table.
  struct PropertiesRecord {
    const engine::FieldTableBase* table = nullptr;
    const void* record = nullptr;
  };
  virtual PropertiesRecord Properties() const { return {}; }

 private:
  // What both announcing forms do with the name.
  void Tell(const std::string& propertyName);

  // Shared with a running announcement, which keeps the listeners it started
  // with; a change made meanwhile copies first.
  std::shared_ptr<std::vector<PropertyChangedHandler>> listeners_;
};
