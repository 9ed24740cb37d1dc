#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// One skill as the skill choice shows it: its name, the picture and
// description of a level, and a star for each level up to it.
class DungeonSkillViewModel final : public ViewModelBase {
  ENGINE_REFLECT(DungeonSkillViewModel)
 public:
  using ViewModelBase::Initialize;
  // [skill id, level index], or the skill id alone for its first level.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& skillId, int32_t level);

  const std::string& ID() const { return id_; }
  const std::string& Name() const { return name_; }
  const engine::SpritePtr& Image() const { return image_; }
  const std::string& Description() const { return description_; }
  int32_t Level() const { return level_; }
  const std::vector<int32_t>& Stars() const { return stars_; }
  int32_t MaxLevel() const { return maxLevel_; }
  bool HasLevels() const { return hasLevels_; }

 private:
  std::string id_;
  std::string name_;
  engine::SpritePtr image_;
  std::string description_;
  int32_t level_ = 0;
  std::vector<int32_t> stars_;
  int32_t maxLevel_ = 0;
  bool hasLevels_ = false;
};
