/*
 * Draws up to six random ids from the merge result, looks up their pictures and spreads them over
 * six bound places. OnPropertiesSet does all the drawing, and OnAfterAppear then closes the popup
 * if no picture came of it.
 */
#include "screens/combat/items/MergeAllAnimationPopup.h"

#include <string>

#include "core/config/ConfigManager.h"
#include "framework/utils/RandomUtils.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<MergeAllAnimationPopup>& MergeAllAnimationPopup::Fields() {
  using T = MergeAllAnimationPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<MergeAllAnimationPopupProperties>::Fields())
                                                 .Property<const engine::SpritePtr&>("Item1", &T::Item1)
                                                 .Property<const engine::SpritePtr&>("Item2", &T::Item2)
                                                 .Property<const engine::SpritePtr&>("Item3", &T::Item3)
                                                 .Property<const engine::SpritePtr&>("Item4", &T::Item4)
                                                 .Property<const engine::SpritePtr&>("Item5", &T::Item5)
                                                 .Property<const engine::SpritePtr&>("Item6", &T::Item6);
  return table;
}

const engine::SpritePtr& MergeAllAnimationPopup::Item(int number) const {
  // Static because the method returns a reference, which has to outlive the call for a number
  // outside 1 to 6 too.
  static const engine::SpritePtr none;
  return number >= 1 && number <= kShown ? items_[number - 1] : none;
}

void MergeAllAnimationPopup::OnPropertiesSet() {
  sprites_.clear();
  // A copy, since each id drawn is erased below and the properties should keep their result whole.
  std::vector<std::string> ids = properties != nullptr ? properties->result : std::vector<std::string>();
  for (int taken = 0; taken < kShown && !ids.empty(); ++taken) {
    const auto at = static_cast<size_t>(RandomUtils::Int(static_cast<int32_t>(ids.size())));
    ConfigEntity* config = nullptr;
    // An id without config or info still uses up its draw: six draws with two such ids leave four
    // pictures.
    if (ConfigManager::TryGetConfig(ids[at], config) && config->hasInfo())
      sprites_.push_back(SpriteLoader::GetSprite(config->info().image));
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // The remainder wraps round the pictures found: four of them fill the places as 1, 2, 3, 4, 1,
  // 2. The empty check also keeps the remainder from dividing by zero.
  for (int n = 0; n < kShown; ++n)
    items_[n] = sprites_.empty() ? nullptr : sprites_[static_cast<size_t>(n) % sprites_.size()];
  static_assert(kShown == 6, "one name per item shown");
  for (const char* name : {"Item1", "Item2", "Item3", "Item4", "Item5", "Item6"}) OnPropertyChanged(name);
}

void MergeAllAnimationPopup::OnAfterAppear() {
  if (sprites_.empty()) Close();
}
