/*
 * Resolves a bound name to an accessor in a field table and reads the value through it. A plain
 * name is looked up in the view model's own table, a prefixed one in the table of its properties
 * record. The accessor is cached with the table it came from, so repeated reads from the same
 * class skip the search.
 */
#include "ui/binding/BindingProperty.h"

#include <algorithm>

#include "ui/binding/AViewModel.h"

namespace {

BindingValue Read(const engine::FieldInfo& info, const void* self) {
  if (!info.get) return {};  // events hold no value
  BindingValue value = info.get(self);
  // A null object becomes absent here, so callers need only one test for having nothing to show.
  if (value.kind() == BindingKind::Object && !value.object()) return {};
  return value;
}

std::string Stripped(std::string name) {
  // Removes the prefix wherever it occurs: "Properties.Properties.a" loses it twice at position 0
  // and leaves "a".
  const std::string prefix = BindingProperty::kPropertiesPrefix;
  for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
    name.erase(at, prefix.size());
  return name;
}

}  // namespace

void BindingProperty::TestPrefix() {
  // The prefix is judged once, at the first read, so the name has to be final by then.
  if (isInitialized_) return;
  isProperties_ = name.starts_with(kPropertiesPrefix);
  isInitialized_ = true;
}

bool BindingProperty::FindProperty(const AViewModel& viewModel) {
  const engine::FieldTableBase& table = viewModel.fieldTable();
  // Tables are compared by address. A failed search leaves both pointers null, so the next read
  // searches again.
  if (cachedPropertyInfo_ && cachedTable_ == &table) return true;
  cachedPropertyInfo_ = table.Find(name);
  cachedTable_ = cachedPropertyInfo_ ? &table : nullptr;
  cachedPropertyInfoType_ = cachedPropertyInfo_ ? cachedPropertyInfo_->declared() : DeclaredKind{};
  return cachedPropertyInfo_ != nullptr;
}

bool BindingProperty::FindField(const AViewModel& viewModel) {
  const engine::FieldTableBase* recordTable = viewModel.Properties().table;
  // Two tables must match: the view model's class and the record's declared type, since either may
  // differ at the next read.
  if (cachedFieldInfo_ && cachedTable_ == &viewModel.fieldTable() && cachedFieldInfoProperty_ == recordTable)
    return true;
  cachedFieldInfoProperty_ = recordTable;
  cachedFieldInfo_ = recordTable ? recordTable->Find(Stripped(name)) : nullptr;
  cachedTable_ = cachedFieldInfo_ ? &viewModel.fieldTable() : nullptr;
  cachedFieldInfoType_ = cachedFieldInfo_ ? cachedFieldInfo_->declared() : DeclaredKind{};
  return cachedFieldInfo_ != nullptr;
}

BindingValue BindingProperty::GetPropertyValue(const AViewModel* viewModel) {
  if (!viewModel) return {};
  TestPrefix();
  if (!isProperties_)
    return FindProperty(*viewModel) ? Read(*cachedPropertyInfo_, viewModel->fieldSelf()) : BindingValue{};
  if (!FindField(*viewModel)) return {};
  // The record is fetched at every read and never cached, so replacing it with another of the same
  // type takes effect at once.
  const void* record = viewModel->Properties().record;
  return record ? Read(*cachedFieldInfo_, record) : BindingValue{};
}

// Answered from the table alone, so a record field has a type even while no record is set.
DeclaredKind BindingProperty::GetPropertyType(const AViewModel* viewModel) {
  if (!viewModel) return {};
  TestPrefix();
  if (!isProperties_) return FindProperty(*viewModel) ? cachedPropertyInfoType_ : DeclaredKind{};
  return FindField(*viewModel) ? cachedFieldInfoType_ : DeclaredKind{};
}

std::vector<std::string> BindingNames(const std::vector<BindingProperty>& properties) {
  std::vector<std::string> names;
  names.reserve(properties.size());
  for (const BindingProperty& p : properties) names.push_back(p.name);
  return names;
}

std::vector<BindingProperty> BindingPropertiesNamed(const std::vector<std::string>& names) {
  // Each name converts through the BindingProperty constructor, so the new entries start with
  // empty caches.
  return {names.begin(), names.end()};
}

bool AnyBoundTo(const std::vector<BindingProperty>& properties, const std::string& name) {
  return std::any_of(properties.begin(), properties.end(), [&](const BindingProperty& p) { return p.name == name; });
}
