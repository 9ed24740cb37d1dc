/*
 * Supplies a view model for binder tests, with fields of many kinds that binders can look up by
 * name. A test either assigns a member directly, which announces nothing, or calls Put, which sets
 * the field through the table and then announces the change. When the model is itself the target
 * of a binder, it records the Initialize and Destroy calls it receives.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/FieldTable.h"
#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

namespace binder_testing {

// Each name is one bit, so 3 means A and B together and 7 means all three. kFlags repeats the same
// names and values and has to be changed along with the enum.
enum class Flags : int32_t { None = 0, A = 1, B = 2, C = 4 };
inline const engine::EnumInfo kFlags{"Flags", {{"None", 0}, {"A", 1}, {"B", 2}, {"C", 4}}, true};

// One field of each kind binders read; "missing" is never declared as a
// field, only as announced, so binders bound to it read it as absent.
class KitViewModel : public ViewModelBase {
  ENGINE_REFLECT(KitViewModel)
  int32_t i32 = 0;
  // Second fields of the same kind let a test bind two names whose values differ.
  int32_t i32b = 0;
  int64_t i64 = 0;
  float f = 0;
  float f2 = 0;
  double d = 0;
  bool b = false;
  std::string s;
  engine::Color color{255, 255, 255, 255};
  engine::SpritePtr sprite;
  engine::TemplateRef prefab;
  std::vector<float> limits;
  engine::ParticleColorGradient particle;
  Flags flags = Flags::None;
  engine::Ref<engine::Object> record;
  std::vector<engine::Ref<engine::Object>> items;

  // Sets a field by name and announces it.
  template <class T>
  void Put(const std::string& name, T value) {
    // The assertion returns from Put when the name is unknown or the value does not fit, so a
    // failed set is not announced.
    ASSERT_TRUE(Set(name, BindingValue(std::move(value)))) << name;
    OnPropertyChanged(name);
  }

  // calls holds both kinds of call in order, while args grows only on Initialize: after
  // Initialize, Destroy, Initialize there are three calls and two args. Neither is in the field
  // table, so binders cannot reach them.
  std::vector<std::string> calls;
  std::vector<BindingValue> args;
  void Initialize(const BindingValue& arg) override {
    calls.push_back("Initialize");
    args.push_back(arg);
  }
  void Destroy() override { calls.push_back("Destroy"); }
};

inline const engine::FieldTable<KitViewModel>& KitViewModel::Fields() {
  using T = KitViewModel;
  // Built once, on the first call. The strings are the names that tests give to binders and to
  // Put, so a new member needs its own entry here before it can be bound. Only flags passes an
  // EnumInfo.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("i32", &T::i32)
                                                 .Field("i32b", &T::i32b)
                                                 .Field("i64", &T::i64)
                                                 .Field("f", &T::f)
                                                 .Field("f2", &T::f2)
                                                 .Field("d", &T::d)
                                                 .Field("b", &T::b)
                                                 .Field("s", &T::s)
                                                 .Field("color", &T::color)
                                                 .Field("sprite", &T::sprite)
                                                 .Field("prefab", &T::prefab)
                                                 .Field("limits", &T::limits)
                                                 .Field("particle", &T::particle)
                                                 .Field("flags", &T::flags, &kFlags)
                                                 .Field("record", &T::record)
                                                 .Field("items", &T::items)
                                                 .RaisedForCode("missing", "binders bound to it read it as absent");
  return table;
}

}  // namespace binder_testing
