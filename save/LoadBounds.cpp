/*
 * Brings numbers from save data back into range, in place, and logs each change. Typed values all
 * pass through one clamp template. JSON values are treated in two separate ways: a recursive walk
 * fits whole numbers to 32 bits, and a table of floors raises named component fields that are too
 * low. The typed functions return whether they changed the value, the JSON ones how many values
 * they changed.
 */
#include "save/LoadBounds.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"

namespace {

// The shortest text that reads back as the value, so a clamp to 2^31 - 1
// never reads as the 2^31 it replaced.
template <class T>
std::string Shown(T value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
  // to_chars writes no terminating zero, hence the end pointer.
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

// Both ends count as inside, and `lowest` must not exceed `highest`. The test asks whether the
// value is inside, so NaN fails it and is replaced. For 0 to 10, 12 becomes 10 and both -3 and NaN
// become 0.
template <class T>
bool Clamp(std::string_view key, std::string_view field, T& value, T lowest, T highest) {
  if (value >= lowest && value <= highest) return false;
  const T clamped = value > highest ? highest : lowest;  // NaN compares false: the lowest
  LoadBounds::WarnClamped(key, field, Shown(value), Shown(clamped));
  value = clamped;
  return true;
}

// A saved component field with a floor. `only`, when set, limits it to the
// record field of that name; `except` leaves that record field out.
struct Floor {
  std::string_view component;
  std::string_view member;
  // A double, so one table serves whole and fractional fields alike.
  double lowest;
  std::string_view only = {};
  std::string_view except = {};
};

// Component and member names must match the stored ones exactly. The two Level rows split by
// record field: in "funds" a 0 stays and -2 becomes 0, while elsewhere a 0 becomes 1.
constexpr Floor kFloors[] = {
    // Levels start at 1; a fund's at 0.
    {"Item", "level", 1},
    {"Level", "value", 1, {}, "funds"},
    {"Level", "value", 0, "funds"},
    {"DungeonProgression", "currentLevel", 1},
    // Counts, slots and progress.
    {"Item", "piece", 0},
    {"EquippedItem", "slotIndex", 0},
    {"Piece", "value", 0},
    {"BoostedSpawnTime", "index", 0},
    {"Task", "current", 0},
    {"Task", "goal", 0},
    {"ChainedTask", "currentIndex", 0},
    {"TaskProgression", "currentPoint", 0},
    {"InGameEvent", "enterAmount", 0},
    {"RewardProgression", "currentLevel", 0},
    {"RewardProgression", "points", 0},
    {"DungeonEventProgression", "passedLevels", 0},
    {"MagicianSpawner", "orderCounter", 0},
    {"Dolphin", "collectedDiamonds", 0},
    {"FreePurchaseCounter", "value", 0},
    {"RewardedCounter", "amount", 0},
    // Timers.
    {"SeedRain", "timer", 0},
    {"DoubleSeed", "timer", 0},
    {"GiantBooster", "timer", 0},
    {"CollectEventRecharge", "timeToRecharge", 0},
    {"OrderGoldBooster", "duration", 0},
    {"OrderGoldBooster", "remainingTime", 0},
    {"GoldenBushTimer", "timer", 0},
    {"HeroBotActivated", "remainingTime", 0},
    {"LandCrateTimer", "timer", 0},
    {"DroneNPCCooldown", "remainingTime", 0},
    {"Dolphin", "timer", 0},
};

// `field` is the bare record field that the `only` and `except` names are compared with. `path`
// may add a list position for the warning, as in "items" and "items[3]".
int ClampMap(std::string_view key, const std::string& field, const std::string& path, Json& map) {
  if (!map.is_object()) return 0;
  int clamped = 0;
  for (auto& [name, component] : map.items()) {
    // Migrations keep a changed component as its JSON text.
    Json parsed;
    // Points either at the component or at the parsed copy of its text, so one loop handles both
    // forms.
    Json* fields = &component;
    if (component.is_string()) {
      try {
        parsed = Json::parse(component.get<std::string>());
      } catch (const std::exception&) {
        continue;  // the read reports it
      }
      fields = &parsed;
    }
    if (!fields->is_object()) continue;
    int here = 0;
    for (const Floor& floor : kFloors) {
      // An empty `only` has to be let through explicitly, as it would match no named field. An
      // empty `except` needs no such test, since it differs from every non-empty field name.
      if (floor.component != name || (!floor.only.empty() && floor.only != field) || floor.except == field) continue;
      auto member = fields->find(std::string(floor.member));
      // A missing member is not added, and one that is no number is left as it is.
      if (member == fields->end() || !member->is_number() || member->get<double>() >= floor.lowest) continue;
      // Logged before the assignment, while the member still holds the old value.
      LoadBounds::WarnClamped(key, path + "." + name + "." + std::string(floor.member), member->dump(),
                              Shown(floor.lowest));
      // The number keeps its kind: with a floor of 0, -2.5 becomes 0.0 and -2 becomes 0.
      if (member->is_number_float())
        *member = floor.lowest;
      else
        *member = static_cast<int64_t>(floor.lowest);
      ++here;
    }
    // The clamps were made in the parsed copy, so they must be written back as text. Without a
    // clamp the stored text stays exactly as it was.
    if (here > 0 && fields == &parsed) component = parsed.dump();
    clamped += here;
  }
  return clamped;
}

}  // namespace

void LoadBounds::WarnClamped(std::string_view key, std::string_view field, const std::string& was,
                             const std::string& now) {
  Dbg::LogWarning("The field " + std::string(field) + " of the save record " + std::string(key) + " held " + was +
                  ", outside what the game can hold; it was clamped to " + now);
}

bool LoadBounds::AtLeast(std::string_view key, std::string_view field, int32_t& value, int32_t lowest) {
  // With the largest int32_t as upper end, only the lower end can take effect.
  return Clamp(key, field, value, lowest, std::numeric_limits<int32_t>::max());
}

bool LoadBounds::Within(std::string_view key, std::string_view field, int32_t& value, int32_t lowest, int32_t highest) {
  return Clamp(key, field, value, lowest, highest);
}

bool LoadBounds::Within(std::string_view key, std::string_view field, double& value, double lowest, double highest) {
  return Clamp(key, field, value, lowest, highest);
}

bool LoadBounds::Within(std::string_view key, std::string_view field, float& value, float lowest, float highest) {
  return Clamp(key, field, value, lowest, highest);
}

bool LoadBounds::NotNegative(std::string_view key, std::string_view field, float& value) {
  // The upper end is the largest finite float, so infinity is brought down to it and NaN becomes
  // 0.
  return Clamp(key, field, value, 0.0f, std::numeric_limits<float>::max());
}

bool LoadBounds::NotNegative(std::string_view key, std::string_view field, double& value) {
  return Clamp(key, field, value, 0.0, std::numeric_limits<double>::max());
}

// Recurses through objects and arrays and builds the path on the way, such as
// "items[2].Item.level". An empty `field` adds no leading dot.
int LoadBounds::ClampWholeNumbers(std::string_view key, const std::string& field, Json& value) {
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  if (value.is_object()) {
    int clamped = 0;
    for (auto& [name, member] : value.items())
      clamped += ClampWholeNumbers(key, field.empty() ? name : field + "." + name, member);
    return clamped;
  }
  if (value.is_array()) {
    int clamped = 0;
    size_t i = 0;
    for (Json& element : value) clamped += ClampWholeNumbers(key, field + "[" + std::to_string(i++) + "]", element);
    return clamped;
  }
  // Must come before the signed case, because is_number_integer is also true for unsigned numbers.
  // Read as int64_t, 18446744073709551615 would turn into -1 and pass as in range. Here 3000000000
  // becomes 2147483647.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() <= static_cast<uint64_t>(kHighest)) return 0;
    WarnClamped(key, field, value.dump(), std::to_string(kHighest));
    value = kHighest;
    return 1;
  }
  // Only signed numbers get this far; -3000000000 becomes -2147483648.
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number >= kLowest && number <= kHighest) return 0;
    const int64_t now = number > kHighest ? kHighest : kLowest;
    WarnClamped(key, field, value.dump(), std::to_string(now));
    value = now;
    return 1;
  }
  // Fractions, strings, flags and null are left alone.
  return 0;
}

int LoadBounds::ClampComponentMaps(std::string_view key, const std::string& field, Json& value) {
  // A single map has no list position, so its path is the field name itself.
  if (value.is_object()) return ClampMap(key, field, field, value);
  if (!value.is_array()) return 0;
  int clamped = 0;
  size_t i = 0;
  for (Json& map : value) clamped += ClampMap(key, field, field + "[" + std::to_string(i++) + "]", map);
  return clamped;
}

// Needs no list of which fields hold components. Plain values return 0, and map entries that are
// neither objects nor the JSON text of one are passed over.
int LoadBounds::ClampComponentMapsOfRecord(std::string_view key, Json& record) {
  if (!record.is_object()) return 0;
  int clamped = 0;
  for (auto& [name, value] : record.items()) clamped += ClampComponentMaps(key, name, value);
  return clamped;
}
