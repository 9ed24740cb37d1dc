#pragma once

#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/script/ScriptJson.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/script/VelkScriptPropertyConverter.h"
#include "framework/utils/Json.h"

class AbstractVelkScriptFunction;

// The table of a script function's fields by name: what a call's JSON
// members fill and which script properties the parser links nested calls
// into. Script functions list their fields in DescribeFields.
class ScriptFields {
 public:
  struct Field {
    std::string_view name;
    void* target;
    void (*read)(const Json& value, void* target);
    VelkScriptPropertyBase* property;  // null for a plain field
  };

  template <class T>
  ScriptFields& Add(std::string_view name, T& field) {
    VelkScriptPropertyBase* property = nullptr;
    if constexpr (std::is_base_of_v<VelkScriptPropertyBase, T>) property = &field;
    fields_.push_back({name, &field,
                       [](const Json& value, void* target) { ScriptJson::Read(value, *static_cast<T*>(target)); },
                       property});
    return *this;
  }

  // The field a JSON member fills: the one of that exact name, else one whose
  // name differs only in case.
  const Field* Find(std::string_view name) const;
  std::span<const Field> fields() const { return fields_; }

  // Fills the fields from the members of a JSON object, in the members' order;
  // members that name no field are ignored.
  void Fill(const Json& object) const;

  // The fields of a function object, as it describes them.
  static ScriptFields Of(AbstractVelkScriptFunction& function);

 private:
  std::vector<Field> fields_;
};
