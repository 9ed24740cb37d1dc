/*
 * Two small view models that take their data once, in Initialize: one collects chapter ids from
 * the config, the other keeps a sprite passed as the argument.
 */
#include "screens/hud/HudViewModels.h"

#include "core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"

const engine::FieldTable<ChaptersViewModel>& ChaptersViewModel::Fields() {
  using T = ChaptersViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::vector<std::string>&>("Areas", &T::Areas);
  return table;
}

void ChaptersViewModel::Initialize(const BindingValue&) {
  // Clearing first keeps a repeated Initialize from listing chapters twice; chapters without a
  // unique id are left out.
  areas_.clear();
  for (ConfigEntity* chapter : ConfigManager::GetConfig(ConfigMatcher::ChapterConfig()))
    if (chapter->hasUniqueId()) areas_.push_back(chapter->uniqueId().id);
  OnPropertyChanged("Areas");
}

const engine::FieldTable<SpriteViewModel>& SpriteViewModel::Fields() {
  using T = SpriteViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Property<const engine::SpritePtr&>("Sprite", &T::Sprite);
  return table;
}

void SpriteViewModel::Initialize(const BindingValue& arg) {
  const engine::SpritePtr* sprite = arg.get<engine::SpritePtr>();
  // The earlier sprite then stays and no change is announced. An argument that holds an empty
  // SpritePtr passes this test and replaces it.
  if (!sprite) return;
  sprite_ = *sprite;
  OnPropertyChanged("Sprite");
}
