/*
 * Pins down how a ScriptValue stores a C++ value and gives it back. A value remembers its kind,
 * and a read as a different numeric type, text or vector throws instead of converting. Null
 * divides the readers: numbers, booleans and enumerations throw NullReferenceError, while text,
 * pointers and collections come back empty. Collections are held through a shared pointer, so
 * copies of a value see the same container. The small enumerations and entity classes give these
 * rules types to work on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/script/ScriptError.h"
#include "framework/script/ScriptValue.h"
#include "framework/script/VelkScriptProperty.h"
#include "platform/entities/Entity.h"

namespace {

enum class Rarity : int32_t { Common = 0, Rare = 1 };
// Returns an empty text for a number without a name; the value then prints the number itself, as
// the 7 in the text form table does.
const char* ToString(Rarity r) { return r == Rarity::Common ? "Common" : r == Rarity::Rare ? "Rare" : ""; }
// Has no ToString, so its text form is the plain number. It also serves as the other enumeration
// in the refused casts.
enum class Unnamed : int32_t { First = 0 };

class PlantEntity : public entities::Entity {};
class WorkerEntity : public entities::Entity {};

TEST(ScriptValue, EachKindReadsBackAsExactlyItself) {
  EXPECT_EQ(ScriptValue().kind(), ScriptValue::Kind::Null);
  EXPECT_EQ(ScriptValue(true).As<bool>(), true);
  EXPECT_EQ(ScriptValue(7).As<int32_t>(), 7);
  EXPECT_EQ(ScriptValue(1.5f).As<float>(), 1.5f);
  EXPECT_EQ(ScriptValue(2.5).As<double>(), 2.5);
  EXPECT_EQ(ScriptValue(Rarity::Rare).As<Rarity>(), Rarity::Rare);
  EXPECT_EQ(ScriptValue(engine::Vec2(1, 2)).As<engine::Vec2>(), engine::Vec2(1, 2));
  EXPECT_EQ(ScriptValue(engine::Vec3(1, 2, 3)).As<engine::Vec3>(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(ScriptValue(engine::Vec2Int{4, 5}).As<engine::Vec2Int>(), (engine::Vec2Int{4, 5}));
  EXPECT_EQ(ScriptValue("gold").As<std::string>(), "gold");
  EXPECT_EQ(ScriptValue(ScriptList{1, "a"}).kind(), ScriptValue::Kind::List);
  EXPECT_EQ(ScriptValue(ScriptMap{{"a", 1}}).kind(), ScriptValue::Kind::Map);
  // Make constructs the named type and wraps it: a vector of texts counts as a List just as a
  // ScriptList does, and a property as an Object.
  EXPECT_EQ(ScriptValue::Make<std::vector<std::string>>().kind(), ScriptValue::Kind::List);
  EXPECT_EQ(ScriptValue::Make<VelkScriptProperty<int32_t>>(3).kind(), ScriptValue::Kind::Object);
}

TEST(ScriptValue, ValuesAreNeverConverted) {
  struct Case {
    const char* what;
    // Wrapped in a function so that the throwing read runs inside EXPECT_THROW and not while the
    // table is built.
    std::function<void()> read;
  };
  const std::vector<Case> refused = {
      {"float as double", [] { (void)ScriptValue(1.5f).As<double>(); }},
      {"double as float", [] { (void)ScriptValue(1.5).As<float>(); }},
      {"int as float", [] { (void)ScriptValue(1).As<float>(); }},
      {"float as int", [] { (void)ScriptValue(1.0f).As<int32_t>(); }},
      {"bool as int", [] { (void)ScriptValue(true).As<int32_t>(); }},
      {"number as text", [] { (void)ScriptValue(5).As<std::string>(); }},
      {"enum as int", [] { (void)ScriptValue(Rarity::Rare).As<int32_t>(); }},
      {"enum as another enum", [] { (void)ScriptValue(Rarity::Rare).As<Unnamed>(); }},
      {"Vec2 as Vec3", [] { (void)ScriptValue(engine::Vec2(1, 2)).As<engine::Vec3>(); }},
      {"list of texts as list of ints",
       [] { (void)ScriptValue::Make<std::vector<std::string>>().As<std::shared_ptr<std::vector<int32_t>>>(); }},
      {"text as list", [] { (void)ScriptValue("a").As<std::shared_ptr<ScriptList>>(); }},
  };
  for (const Case& c : refused) EXPECT_THROW(c.read(), InvalidCastError) << c.what;

  // An enumeration also takes its 32-bit integer.
  EXPECT_EQ(ScriptValue(1).As<Rarity>(), Rarity::Rare);
  // The message names both sides.
  try {
    (void)ScriptValue(1.5f).As<double>();
    // Reached only if the cast succeeds; without it a missing exception would go unnoticed.
    FAIL();
  } catch (const InvalidCastError& e) {
    EXPECT_STREQ(e.what(), "Cannot cast a script value of kind float (1.5) to double");
  }
}

TEST(ScriptValue, NullFailsForValueTypesAndIsEmptyForReferences) {
  const ScriptValue null;
  EXPECT_THROW((void)null.As<int32_t>(), NullReferenceError);
  EXPECT_THROW((void)null.As<bool>(), NullReferenceError);
  EXPECT_THROW((void)null.As<Rarity>(), NullReferenceError);
  EXPECT_EQ(null.As<std::string>(), "");
  EXPECT_EQ(null.As<std::shared_ptr<ScriptList>>(), nullptr);
  EXPECT_EQ(null.As<entities::Entity*>(), nullptr);
  EXPECT_TRUE(null.As<std::vector<std::string>>().empty());
  // A typed null pointer becomes a null value at construction, not an Entity or a List that holds
  // nothing.
  EXPECT_TRUE(ScriptValue(static_cast<entities::Entity*>(nullptr)).IsNull());
  EXPECT_TRUE(ScriptValue(std::shared_ptr<ScriptList>()).IsNull());
}

TEST(ScriptValue, TextForms) {
  struct Case {
    ScriptValue value;
    std::string text;
  };
  // Whole floats print without a decimal point, so 5.0f gives 5, while Vec2 and Vec3 show two
  // decimals, so 2.5f gives 2.50. Map entries keep the order given, gold before gems. A property
  // inside a value prints as its constant.
  const std::vector<Case> cases = {
      {ScriptValue(), ""},
      {true, "True"},
      {false, "False"},
      {-12, "-12"},
      {5.0f, "5"},
      {0.1f, "0.1"},
      {2.5, "2.5"},
      {1000000.0, "1000000"},
      {1e20f, "1E+20"},
      {Rarity::Rare, "Rare"},
      {static_cast<Rarity>(7), "7"},
      {Unnamed::First, "0"},
      {engine::Vec2(1, 2.5f), "(1.00, 2.50)"},
      {engine::Vec3(1, 2, 3), "(1.00, 2.00, 3.00)"},
      {engine::Vec2Int{3, -4}, "(3, -4)"},
      {"gold", "gold"},
      {ScriptList{1, "a", true}, "[1, a, True]"},
      {ScriptMap{{"gold", 5}, {"gems", 1.5}}, "{gold: 5, gems: 1.5}"},
      {ScriptValue::Make<VelkScriptProperty<bool>>(true), "True"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.text;
}

TEST(ScriptValue, CollectionsAreSharedByReference) {
  ScriptValue value = ScriptValue::Make<std::vector<std::string>>();
  // Taken before the push_back, so finding gold through the copy shows that both values hold one
  // container. The const protects the handle and not the contents.
  const ScriptValue copy = value;
  value.As<std::shared_ptr<std::vector<std::string>>>()->push_back("gold");
  EXPECT_EQ(*copy.As<std::shared_ptr<const std::vector<std::string>>>(), std::vector<std::string>{"gold"});
  EXPECT_EQ(copy, value);
  // Reading by value copies.
  std::vector<std::string> taken = copy.As<std::vector<std::string>>();
  // Changes only the vector read by value; the shared one keeps its single entry.
  taken.push_back("gems");
  EXPECT_EQ(copy.As<std::shared_ptr<std::vector<std::string>>>()->size(), 1u);
}

TEST(ScriptValue, EntitiesReadBackAsTheirClassOrABase) {
  PlantEntity plant;
  const ScriptValue value(&plant);
  EXPECT_EQ(value.kind(), ScriptValue::Kind::Entity);
  EXPECT_EQ(value.As<PlantEntity*>(), &plant);
  EXPECT_EQ(value.As<entities::Entity*>(), &plant);
  // The class is checked at run time: both types derive from Entity, but a plant is no worker, and
  // the read throws instead of returning null.
  EXPECT_THROW((void)value.As<WorkerEntity*>(), InvalidCastError);
  // A bare entity has no creation index yet.
  EXPECT_EQ(value.ToString(), "Entity(-1)");
}

}  // namespace
