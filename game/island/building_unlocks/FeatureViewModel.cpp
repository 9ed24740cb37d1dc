/*
 * Holds one feature's name and picture for data binding. The binding's generic value is checked
 * and unpacked by the first Initialize, which hands it to the typed one to load the sprite and
 * announce the change.
 */
#include "game/island/building_unlocks/FeatureViewModel.h"

#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<FeatureViewModel>& FeatureViewModel::Fields() {
  using T = FeatureViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const engine::SpritePtr&>("Sprite", &T::Sprite);
  return table;
}

void FeatureViewModel::Initialize(const BindingValue& arg) {
  const BindingValue::List* pair = arg.get<BindingValue::List>();
  if (pair == nullptr || pair->size() != 2) return;
  const std::string* name = (*pair)[0].get<std::string>();
  const std::string* sprite = (*pair)[1].get<std::string>();
  if (name != nullptr && sprite != nullptr) Initialize({*name, *sprite});
}

void FeatureViewModel::Initialize(const std::pair<std::string, std::string>& feature) {
  name_ = feature.first;
  // An empty path gives no sprite and skips the loader. Both values are set before either notice,
  // so a listener finds a matching pair.
  sprite_ = feature.second.empty() ? nullptr : SpriteLoader::GetSprite(feature.second);
  OnPropertyChanged("Name");
  OnPropertyChanged("Sprite");
}
