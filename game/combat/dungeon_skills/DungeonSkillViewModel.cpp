/*
 * Prepares one level of a dungeon skill for display, reading texts, sprite and level count from
 * the skill's configuration. A binding argument is unpacked into a skill id and a level counted
 * from 0, the fields are filled from them, and the bound properties are then announced as changed.
 * A missing configuration or level still gives a usable state with fallback values.
 */
#include "game/combat/dungeon_skills/DungeonSkillViewModel.h"

#include "core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/utils/UIHelper.h"

namespace {

// Gives null for an index outside the list, so images and descriptions may have fewer entries than
// the skill has levels. The pointer is valid only while the list is unchanged.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

const engine::FieldTable<DungeonSkillViewModel>& DungeonSkillViewModel::Fields() {
  using T = DungeonSkillViewModel;
  // Built once, on the first call. The names here must match those passed to OnPropertyChanged
  // below.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("ID", &T::ID)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const engine::SpritePtr&>("Image", &T::Image)
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Property("Level", &T::Level)
                                                 .Property<const std::vector<int32_t>&>("Stars", &T::Stars)
                                                 .Property("MaxLevel", &T::MaxLevel)
                                                 .Property("HasLevels", &T::HasLevels);
  return table;
}

void DungeonSkillViewModel::Initialize(const BindingValue& arg) {
  if (const std::string* id = arg.get<std::string>()) {
    Initialize(*id, 0);
    return;
  }
  const BindingValue::List* pair = arg.get<BindingValue::List>();
  // Only a pair of string and int32 is accepted; an argument of any other shape leaves the view
  // model as it was.
  if (pair == nullptr || pair->size() != 2) return;
  const std::string* id = (*pair)[0].get<std::string>();
  const int32_t* level = (*pair)[1].get<int32_t>();
  if (id != nullptr && level != nullptr) Initialize(*id, *level);
}

void DungeonSkillViewModel::Initialize(const std::string& skillId, int32_t level) {
  id_ = skillId;
  // Cleared first, so that a level without its own image or description does not show those of the
  // skill displayed before.
  image_ = nullptr;
  description_.clear();
  const ConfigEntity* config = ConfigManager::GetConfig(skillId);
  name_ = config != nullptr && config->hasInfo() ? UIHelper::Translate(config->info().name) : skillId;
  const DungeonSkillConfigComponent* skill =
      config != nullptr && config->hasDungeonSkillConfig() ? &config->dungeonSkillConfig() : nullptr;
  if (skill != nullptr) {
    if (const std::string* path = At(skill->skillImage, level)) image_ = SpriteLoader::GetSprite(*path);
    if (const std::string* term = At(skill->skillDescription, level)) description_ = UIHelper::Translate(*term);
  }
  const auto levels = skill != nullptr ? static_cast<int32_t>(skill->skillFunc.size()) : 0;
  // Shown levels count from 1, so level 0 is displayed as 1.
  level_ = level + 1;
  maxLevel_ = levels + 1;
  hasLevels_ = levels > 1;
  for (const char* name : {"HasLevels", "Name", "Image", "Description", "Level", "MaxLevel", "ID"})
    OnPropertyChanged(name);
  stars_.clear();
  // One star for each shown level: level 2 is shown as 3 and gives the entries 0, 1 and 2. The
  // change is announced only after the list is refilled, so that listeners do not read a
  // half-built one.
  for (int32_t i = 0; i < level_; ++i) stars_.push_back(i);
  OnPropertyChanged("Stars");
}
