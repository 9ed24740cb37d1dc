/*
 * Reads a mini-game event's three picture references from a JSON settings asset and turns them
 * into sprites for bound UI. The view model holds one shared, read-only data object, loaded from a
 * path or handed in ready. Setting or clearing it announces all three properties, and each getter
 * then asks for its sprite through the same helper. Missing data shows up as null sprites.
 */
#include "game/events/mini_games/MiniGameVisualData.h"

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

// The member pointer chooses the reference, so the three getters share one check for missing data
// and empty text.
engine::SpritePtr SpriteOf(const std::shared_ptr<const MiniGameVisualData>& data,
                           std::string MiniGameVisualData::*field) {
  if (!data || ((*data).*field).empty()) return nullptr;
  return SpriteLoader::GetSprite((*data).*field);
}

}  // namespace

std::shared_ptr<const MiniGameVisualData> MiniGameVisualData::Load(const std::string& path) {
  std::unique_ptr<MiniGameVisualData> data = LoadSettingsAsset<MiniGameVisualData>(path);
  if (!data) {
    Dbg::LogError("Mini-game visual data not found at \"" + path + "\"");
    return nullptr;
  }
  return std::shared_ptr<const MiniGameVisualData>(std::move(data));
}

void MiniGameVisualData::ReadFields(const Json& object) {
  // A key that is absent or not a string leaves its field as it was, which is empty on a fresh
  // object.
  for (auto [key, field] : {std::pair{"icon", &icon}, std::pair{"banner", &banner}, std::pair{"info", &info}})
    if (const auto it = object.find(key); it != object.end() && it->is_string()) *field = it->get<std::string>();
}

const engine::FieldTable<MiniGameVisualDataViewModel>& MiniGameVisualDataViewModel::Fields() {
  using T = MiniGameVisualDataViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Icon", &T::Icon)
                                                 .Property("Banner", &T::Banner)
                                                 .Property("Info", &T::Info);
  return table;
}

void MiniGameVisualDataViewModel::Initialize(const BindingValue& arg) {
  const std::string* path = arg.get<std::string>();
  // A failed load passes null on, so a path with nothing behind it clears the pictures shown
  // before.
  Initialize(path != nullptr && !path->empty() ? MiniGameVisualData::Load(*path) : nullptr);
}

void MiniGameVisualDataViewModel::Initialize(std::shared_ptr<const MiniGameVisualData> data) {
  data_ = std::move(data);
  Announce();
}

void MiniGameVisualDataViewModel::Destroy() {
  // With no data there is nothing to withdraw, so a repeated call announces nothing.
  if (!data_) return;
  data_.reset();
  Announce();
}

void MiniGameVisualDataViewModel::Announce() {
  for (const char* name : {"Icon", "Banner", "Info"}) OnPropertyChanged(name);
}

engine::SpritePtr MiniGameVisualDataViewModel::Icon() const { return SpriteOf(data_, &MiniGameVisualData::icon); }
engine::SpritePtr MiniGameVisualDataViewModel::Banner() const { return SpriteOf(data_, &MiniGameVisualData::banner); }
engine::SpritePtr MiniGameVisualDataViewModel::Info() const { return SpriteOf(data_, &MiniGameVisualData::info); }
