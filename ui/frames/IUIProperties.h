#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldTable.h"

// What a frame is shown with. Records are cloned before each show; the clone
// is shallow, so nested objects stay shared with the source.
class IUIProperties : public engine::Reflectable {
 public:
  virtual std::shared_ptr<IUIProperties> Clone() const = 0;
  // The fields the record's class declares itself, in declaration order.
  virtual std::vector<std::string> OwnFieldNames() const = 0;
};

using PropertiesPtr = std::shared_ptr<IUIProperties>;

// Takes a clone of a frame's default properties and returns what to show it
// with; it may edit and return its argument.
using PropertiesUpdate = std::function<PropertiesPtr(PropertiesPtr)>;

// Properties of a class the receiver cannot take.
class PropertiesCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The record as T: null stays null, another class is an invalid-cast error.
template <class T>
std::shared_ptr<T> CastProperties(const PropertiesPtr& properties, std::string_view receiver) {
  if (!properties) return nullptr;
  auto cast = std::dynamic_pointer_cast<T>(properties);
  if (!cast)
    throw PropertiesCastError(std::string(receiver) + " takes properties of another class than the ones it was given");
  return cast;
}

// A field table for a properties class, which may also name fields that
// by-name access cannot read (records, entity lists, callbacks): they are
// announced like any other field and read absent.
template <class T>
class PropertiesTable : public engine::FieldTable<T> {
 public:
  template <class B>
  explicit PropertiesTable(const engine::FieldTable<B>& base) : inherited_(base.fields().size()) {
    this->Inherit(base);
  }
  PropertiesTable() = default;

  PropertiesTable& Declared(std::string name) {
    engine::FieldInfo f;
    f.name = std::move(name);
    f.readOnly = true;
    this->Add(std::move(f));
    return *this;
  }

  std::vector<std::string> OwnNames() const {
    std::vector<std::string> names;
    for (size_t i = inherited_; i < this->fields().size(); ++i) names.push_back(this->fields()[i].name);
    return names;
  }

 private:
  size_t inherited_ = 0;
};

// Opens the body of a properties class T whose `Fields()` returns a
// PropertiesTable<T>.
#define UI_PROPERTIES(T)                                                                       \
  ENGINE_REFLECT(T)                                                                            \
  std::shared_ptr<IUIProperties> Clone() const override { return std::make_shared<T>(*this); } \
  std::vector<std::string> OwnFieldNames() const override {                                    \
    return static_cast<const PropertiesTable<T>&>(Fields()).OwnNames();                        \
  }

// A properties class that adds no fields of its own to its base B.
#define UI_EMPTY_PROPERTIES(T, B)                       \
  class T : public B {                                  \
    UI_PROPERTIES(T)                                    \
  };                                                    \
  inline const engine::FieldTable<T>& T::Fields() {     \
    static const PropertiesTable<T> table(B::Fields()); \
    return table;                                       \
  }
