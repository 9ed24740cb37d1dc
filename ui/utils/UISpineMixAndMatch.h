#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace anim {
class SkeletonGraphic;
}

// Dresses the skeletal character beside it in a random skin and random slot
// attachments. With a seed the picks are always the same and the game's
// other random draws are not disturbed.
class UISpineMixAndMatch final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UISpineMixAndMatch)
  struct AttachmentData {
    std::string slotName;
    std::vector<std::string> attachmentNames;
  };

  std::vector<std::string> skins;
  std::vector<AttachmentData> attachments;

  void Randomize();
  // Stores the seed and picks again when the character is there.
  void SetSeed(std::optional<int> seed);
  std::optional<int> seed() const { return seed_; }

  // One element, drawn from the engine's shared generator; with a seed, the
  // first draw of a generator freshly seeded with it. Null for an empty list.
  static const std::string* RandomElement(const std::vector<std::string>& list, std::optional<int> seed);

 protected:
  void Awake() override;

 private:
  engine::Ref<anim::SkeletonGraphic> graphic_;
  std::optional<int> seed_;
};
