/*
 * Tells listeners by name that a property changed, after checking, where that is switched on, that
 * the class lists the name. The listener list is copied only when it is changed during an
 * announcement, so adding and removing from inside a handler cannot disturb the loop in Tell. Both
 * announcing forms end in Tell.
 */
#include "ui/binding/AViewModel.h"

#include <algorithm>
#include <cstdio>

#include "framework/utils/TypeName.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiSystem.h"
#include "ui/binding/BindingProperty.h"

namespace {

// On wherever the UI check is on (ISLES_UI_CHECK, as in every test).
bool& NameCheckSwitch() {
  // The UI system is asked once, at the first use; afterwards only SetCheckingNames changes the
  // answer.
  static bool on = ui::UiSystem::checking();
  return on;
}

[[noreturn]] void NameNotListed(const AViewModel& model, const std::string& name) {
  const std::string message = "The view model " + SimpleTypeName(typeid(model)) + " announced \"" + name +
                              "\", which its field table does not list: add it as a field, or as raised for code "
                              "only with the reason";
  engine::Log::Error(message);
  // The log may be quiet (tests): the reason goes to the error stream too.
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

}  // namespace

const engine::FieldTable<AViewModel>& AViewModel::Fields() {
  static const engine::FieldTable<AViewModel> table;
  return table;
}

void AViewModel::AddPropertyChanged(const PropertyChangedHandler& handler) {
  // A count above one means a Tell in progress holds this list as its snapshot. Appending in place
  // could reallocate the vector under its loop.
  if (!listeners_ || listeners_.use_count() > 1)
    listeners_ = listeners_ ? std::make_shared<std::vector<PropertyChangedHandler>>(*listeners_)
                            : std::make_shared<std::vector<PropertyChangedHandler>>();
  listeners_->push_back(handler);
}

void AViewModel::RemovePropertyChanged(const PropertyChangedHandler& handler) {
  if (!listeners_) return;
  auto it = std::find(listeners_->rbegin(), listeners_->rend(), handler);
  if (it == listeners_->rend()) return;
  // The position is kept as an index because the copy below would leave the iterator pointing into
  // the old list. With handlers A, B, A, removing A finds the last one: distance 3, less 1, gives
  // index 2.
  const auto index = static_cast<size_t>(std::distance(it, listeners_->rend()) - 1);
  if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<PropertyChangedHandler>>(*listeners_);
  listeners_->erase(listeners_->begin() + static_cast<std::ptrdiff_t>(index));
}

bool AViewModel::checkingNames() { return NameCheckSwitch(); }
void AViewModel::SetCheckingNames(bool on) { NameCheckSwitch() = on; }

bool AViewModel::Lists(std::string_view name) const {
  const engine::FieldTableBase& table = fieldTable();
  if (table.Find(name) != nullptr || table.FindRaisedForCode(name) != nullptr) return true;
  const std::string_view prefix = BindingProperty::kPropertiesPrefix;
  if (!name.starts_with(prefix)) return false;
  const engine::FieldTableBase* record = Properties().table;
  return record != nullptr && record->Find(name.substr(prefix.size())) != nullptr;
}

void AViewModel::OnPropertyChanged(const char* propertyName) {
  // One string per announcement in progress, as a listener may announce
  // another name while the first is being told.
  static thread_local std::vector<std::unique_ptr<std::string>> names;
  static thread_local size_t depth = 0;
  // Depth 0 uses the first string, an announcement nested in it the second. The strings are held
  // by pointer, so growing the vector does not move a name that outer listeners still refer to.
  if (depth == names.size()) names.push_back(std::make_unique<std::string>());
  std::string& name = *names[depth];
  name.assign(propertyName);
  struct Nested {
    size_t& depth;
    explicit Nested(size_t& d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
  } nested(depth);
  Tell(name);
}

void AViewModel::OnPropertyChanged(const std::string& propertyName) { Tell(propertyName); }

void AViewModel::Tell(const std::string& propertyName) {
  // Checked before the listener test, so an unlisted name is caught even when nobody listens.
  if (checkingNames() && !Lists(propertyName)) NameNotListed(*this, propertyName);
  if (!listeners_ || listeners_->empty()) return;
  // Holding this copy raises the use count that Add and Remove test. A handler added meanwhile is
  // first called at the next announcement, and one removed meanwhile is still called in this one.
  const auto snapshot = listeners_;
  const PropertyChangedEventArgs args{propertyName};
  for (const PropertyChangedHandler& handler : *snapshot) handler(this, args);
}
