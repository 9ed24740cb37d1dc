#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/JsonFwd.h"

class Contexts;
struct BoardSaveData;
namespace entities {
class Entity;
}

// Reading the world record back into the contexts, and what entry and exit
// need around it.
namespace LevelRecord {

// The entities of the world record's field `field` (none for a null value),
// each with only that field's components. A field that does not read is
// left out, with an error naming it, and noted for TakeUnreadFields.
std::vector<entities::Entity*> Restore(Contexts& contexts, std::string_view field, const Json& value);
// Notes a field left out of the world record, with an error naming it.
void LeaveOut(std::string_view field, const std::string& reason);
// The fields left out since the last call, in order; the list starts again.
std::vector<std::string> TakeUnreadFields();
// The fields only older records hold: "massSale", "massSaleDeals" and
// "buildings" (whose entities of unknown configuration go at once).
void RestoreOlderFields(Contexts& contexts, const BoardSaveData& record);

// The time service's universal now; the engine's clock without one.
DateTime UtcNow();

// A service of the locators, or null when none is registered, as in tests
// that run the level without the game's services.
template <class T>
T* TryService(T* (*getter)()) {
  try {
    return getter();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

}  // namespace LevelRecord
