#pragma once

#include <string>
#include <vector>

#include "ui/binding/BindingValue.h"

class AViewModel;

// One bound name of a binder: a property of the view model, or "Properties."
// and a field of the frame's properties record. Lookups are cached on first
// success; a failed one is tried again on the next read.
struct BindingProperty {
  static constexpr const char* kPropertiesPrefix = "Properties.";

  std::string name;

  BindingProperty() = default;
  BindingProperty(std::string propertyName) : name(std::move(propertyName)) {}

  // Absent for a missing name, a null object, or "Properties." while the
  // frame has no record.
  BindingValue GetPropertyValue(const AViewModel* viewModel);
  // Absent for a name that does not exist, so it matches no kind.
  DeclaredKind GetPropertyType(const AViewModel* viewModel);

 private:
  void TestPrefix();
  bool FindProperty(const AViewModel& viewModel);
  bool FindField(const AViewModel& viewModel);

  // Cache, never written back to scene data.
  bool isInitialized_ = false;
  bool isProperties_ = false;
  // Accessors are bound to the table they came from: a view model of
  // another class looks its name up again instead of reading through a
  // stranger's accessor.
  const engine::FieldTableBase* cachedTable_ = nullptr;
  const engine::FieldInfo* cachedPropertyInfo_ = nullptr;
  DeclaredKind cachedPropertyInfoType_;
  const engine::FieldTableBase* cachedFieldInfoProperty_ = nullptr;  // the record's declared table
  const engine::FieldInfo* cachedFieldInfo_ = nullptr;
  DeclaredKind cachedFieldInfoType_;
};

// Scene data keeps only the names.
std::vector<std::string> BindingNames(const std::vector<BindingProperty>& properties);
std::vector<BindingProperty> BindingPropertiesNamed(const std::vector<std::string>& names);
// Whether one of them is bound to exactly `name` (ordinal, case-sensitive).
bool AnyBoundTo(const std::vector<BindingProperty>& properties, const std::string& name);
