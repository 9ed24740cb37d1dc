/*
 * Picks a skin and one attachment for each configured slot, and puts them on the skeleton beside
 * the component. Awake finds the graphic and makes the first pick. SetSeed picks again if a
 * skeleton is there; a seed set earlier is kept for Awake.
 */
#include "ui/utils/UISpineMixAndMatch.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

const engine::FieldTable<UISpineMixAndMatch>& UISpineMixAndMatch::Fields() {
  static const engine::FieldTable<UISpineMixAndMatch> table =
      engine::FieldTable<UISpineMixAndMatch>().Field("skins", &UISpineMixAndMatch::skins);
  return table;
}

void UISpineMixAndMatch::Awake() {
  graphic_ = gameObject()->GetComponent<anim::SkeletonGraphic>();
  // Must come before Randomize, which returns without picking when there is no skeleton.
  if (anim::SkeletonGraphic* graphic = graphic_.get()) graphic->Initialize();
  Randomize();
}

void UISpineMixAndMatch::SetSeed(std::optional<int> seed) {
  seed_ = seed;
  anim::SkeletonGraphic* graphic = graphic_.get();
  if (graphic && graphic->skeleton()) Randomize();
}

void UISpineMixAndMatch::Randomize() {
  anim::SkeletonGraphic* graphic = graphic_.get();
  anim::Skeleton* skeleton = graphic ? graphic->skeleton() : nullptr;
  if (!skeleton) return;
  if (const std::string* skin = RandomElement(skins, seed_)) skeleton->SetSkin(*skin);
  // With a seed each pick starts the generator afresh, so lists of equal length get the same
  // index.
  for (const AttachmentData& attachment : attachments)
    if (const std::string* name = RandomElement(attachment.attachmentNames, seed_))
      skeleton->SetAttachment(attachment.slotName, *name);
}

const std::string* UISpineMixAndMatch::RandomElement(const std::vector<std::string>& list, std::optional<int> seed) {
  if (list.empty()) return nullptr;
  engine::Random& random = engine::Engine::Current().random();
  // Saved before InitState overwrites it; the seeded branch below puts it back.
  const engine::Random::State saved = random.GetState();
  if (seed) random.InitState(static_cast<uint32_t>(*seed));
  const int32_t index = random.Range(0, static_cast<int32_t>(list.size()));
  if (seed) random.SetState(saved);
  // Points into the caller's list, so it is valid only while that list is unchanged.
  return &list[static_cast<size_t>(index)];
}
