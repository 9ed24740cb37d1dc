/*
 * Looks up the feature named in the properties, shows its icon and name, and on dismissal sends
 * the card toward that feature's HUD target. OnBeforeAppear resets what the last dismissal
 * changed, and MoveAndClose runs once per showing, guarded by closing_. When no visible target is
 * found, the popup closes without the flight.
 */
#include "screens/popups/FeatureUnlockPopup.h"

#include "core/unlocks/MetaFeatures.h"
#include "platform/tween/TweenManager.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"
#include "ui/utils/UIHelper.h"

// These match the extern declarations in the header; without them, users of the header would find
// no definitions to link against.
template class UIFrame<FeatureUnlockPopupProperties>;
template class UIPopup<FeatureUnlockPopupProperties>;

const engine::FieldTable<FeatureUnlockPopup>& FeatureUnlockPopup::Fields() {
  using T = FeatureUnlockPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<FeatureUnlockPopupProperties>::Fields())
                                                 .Field("anim", &T::anim)
                                                 .Field("appearClip", &T::appearClip)
                                                 .Field("closeClip", &T::closeClip)
                                                 .Field("content", &T::content)
                                                 .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Method("MoveAndClose", &T::MoveAndClose);
  return table;
}

// Null when there are no properties or the id is unknown; callers must handle both.
const MetaFeature* FeatureUnlockPopup::Feature() const {
  if (!properties) return nullptr;
  const auto& features = MetaFeatures::Features();
  auto found = features.find(properties->id);
  return found != features.end() ? found->second : nullptr;
}

void FeatureUnlockPopup::OnBeforeAppear() {
  closing_ = false;
  if (content) {
    // A previous flight leaves the card at its target and at half size, so it is put back before
    // it is shown again.
    content->SetLocalPosition({0, 0, 0});
    content->SetLocalScale({1, 1, 1});
  }
  const MetaFeature* feature = Feature();
  sprite_ = feature && !feature->Sprite().empty() ? SpriteLoader::GetSprite(feature->Sprite()) : nullptr;
  name_.clear();
  if (feature) name_ = UIHelper::Translate(feature->Name());
  // Announced after both fields are set, so that bindings read the new values. An unknown feature
  // gives a null sprite and an empty name, not those of the last showing.
  OnPropertyChanged("Sprite");
  OnPropertyChanged("Name");
  if (anim && !appearClip.empty()) anim->Play(appearClip);
}

engine::GameObject* FeatureUnlockPopup::ShownTarget() const {
  const MetaFeature* feature = Feature();
  // The manager must exist before a module is requested from it, and a feature may have no target
  // at all.
  if (!feature || !feature->TargetId() || !UIManager::GetInstance()) return nullptr;
  auto* targets = UIManager::GetModule<UITargetModule>();
  engine::GameObject* target = targets ? targets->GetTransform(*feature->TargetId()) : nullptr;
  return target && target->activeInHierarchy() ? target : nullptr;
}

void FeatureUnlockPopup::MoveAndClose() {
  // The button and Back both lead here; a second press during the flight must not start another
  // set of tweens.
  if (closing_) return;
  closing_ = true;
  if (anim && !closeClip.empty()) anim->Play(closeClip);
  engine::GameObject* target = ShownTarget();
  // A hidden or missing button has nowhere to be flown to.
  if (!target || !content) {
    Close();
    return;
  }
  engine::Ref<FeatureUnlockPopup> self(this);
  // Move and scale run side by side for 0.75 seconds, and the move alone closes the popup on
  // completion. InBack pulls the card back slightly before it speeds off.
  tween::Move(content.get(), target->position(), kFlySeconds).SetEase(tween::Ease::InBack).OnComplete([self] {
    if (self) self->Close();
  });
  tween::Scale(content.get(), {kFlyScale, kFlyScale, kFlyScale}, kFlySeconds).SetEase(tween::Ease::InBack);
}
