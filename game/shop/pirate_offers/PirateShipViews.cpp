/*
 * Drives the pirate offer's label in the UI and the ship's own view in the world. RePosition
 * receives the ship's viewport point, clamps it to the screen and switches between the timer and
 * the arrow, while Update keeps a visible timer fresh. The offer and the player's stats are read
 * from the shared meta context on each call, so no offer data is cached here. The ship's view
 * picks its clip by whether the entity has a move component and takes its facing from the change
 * in position.
 */
#include "game/shop/pirate_offers/PirateShipViews.h"

#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/land_crates/LandCrateContextUIObject.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SafeArea.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/system/UIManager.h"
#include "ui/utils/TimeHelper.h"

namespace {

// Null while the UI manager does not exist, so OnShow and OnHide can skip the highlight step then.
HighlightModule* Highlights() {
  return UIManager::GetInstance() != nullptr ? UIManager::GetModule<HighlightModule>() : nullptr;
}

}  // namespace

const engine::FieldTable<PirateShipContextUIObject>& PirateShipContextUIObject::Fields() {
  using T = PirateShipContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("highlighter", &T::highlighter)
                                                 .Field("indicator", &T::indicator)
                                                 .Field("arrow", &T::arrow)
                                                 .Field("padding", &T::padding)
                                                 .Field("timer", &T::timer);
  return table;
}

std::string PirateShipContextUIObject::TimeText() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasPirateOffer()) return {};
  return TimeHelper::FormatTimeChars(meta.pirateOffer().expireDate.SecondsSince(ShopExtensions::UtcNow()), true, 2);
}

// The offer's expireDate doubles as its identity: the stored popup date is compared with it for
// equality, not for order. If the stored date belongs to an earlier offer, the two differ and the
// live one is unseen; once they match it is seen. A player without stats counts as not having seen
// it.
bool PirateShipContextUIObject::IsOfferUnseen() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasPirateOffer() &&
         (!meta.hasStats() || meta.stats().data.lastPirateOfferPopupDate != meta.pirateOffer().expireDate);
}

void PirateShipContextUIObject::OnShow() {
  // Read once per show; RePosition works with this copy, so a changed safe area is picked up at
  // the next OnShow.
  safeArea = SafeArea::GetSafeArea();
  if (UIHighlighter* h = highlighter.get()) {
    // The id is set before the highlighter is handed to the module, which therefore never receives
    // it unnamed from here.
    h->SetID("PirateShip");
    if (HighlightModule* module = Highlights()) module->AddHighlighter(h);
  }
}

void PirateShipContextUIObject::OnHide() {
  if (HighlightModule* module = Highlights(); module != nullptr && highlighter)
    module->RemoveHighlighter(highlighter.get());
}

void PirateShipContextUIObject::Update() {
  ui::Text* label = timer.get();
  // A hidden timer is left alone, since RePosition refreshes the text itself when it turns the
  // label back on.
  if (label == nullptr || !label->gameObject()->activeSelf()) return;
  // Rewrites the text on frames 0, 60, 120 and so on, about once a second at 60 frames per second,
  // instead of formatting it every frame.
  if (engine::Engine::Current().time().frameCount % kRefreshFrames == 0) RefreshTimer();
}

void PirateShipContextUIObject::RefreshTimer() {
  // When the offer is gone the label keeps its last text rather than being blanked.
  if (ui::Text* label = timer.get(); label != nullptr && Contexts::sharedInstance().meta().hasPirateOffer())
    label->SetText(TimeText());
}

void PirateShipContextUIObject::RePosition(engine::Vec3 viewportPoint) {
  const engine::Vec2 screen{static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height())};
  bool inScreen = true;
  // The clamp has to come first: it fills inScreen, which decides everything below. The raw point
  // is kept beside the clamped one because the arrow's angle is computed from both.
  const engine::Vec3 q =
      ClampInScreen(viewportPoint, LandCrateContextUIObject::EffectivePadding(padding, safeArea, screen), inScreen);
  const engine::Vec2 size = contextParent() != nullptr ? contextParent()->size() : engine::Vec2{};
  if (engine::GameObject* a = arrow.get()) {
    a->SetLocalRotation(LandCrateContextUIObject::ArrowAngle(viewportPoint, q, size));
    a->SetActive(!inScreen);
  }
  ui::Text* label = timer.get();
  if (inScreen) {
    // Only the change from hidden to shown sets the text here. Update skipped the label while it
    // was hidden, so its time may be stale and would otherwise stay so until the next multiple of
    // 60 frames.
    if (label != nullptr && !label->gameObject()->activeSelf()) {
      label->gameObject()->SetActive(true);
      RefreshTimer();
    }
    if (engine::GameObject* mark = indicator.get()) mark->SetActive(false);
    return;
  }
  if (label != nullptr) label->gameObject()->SetActive(false);
  // Asked again on each off-screen pass, so the mark disappears once the popup has been opened for
  // this offer.
  if (engine::GameObject* mark = indicator.get()) mark->SetActive(IsOfferUnseen());
}

const engine::FieldTable<PirateShipViewController>& PirateShipViewController::Fields() {
  using T = PirateShipViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("container", &T::container)
                                                 .Field("anim", &T::anim)
                                                 .Field("idleClip", &T::idleClip)
                                                 .Field("moveClip", &T::moveClip);
  return table;
}

void PirateShipViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddMoveListener(static_cast<IMoveListener*>(this));
  entity->AddMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
  // The listeners report later changes only, so the clip for the present state is started here; a
  // ship already under way when its view is bound plays moveClip at once.
  PlayClip(*entity);
}

void PirateShipViewController::DeregisterListeners(GameEntity* entity) {
  if (entity->hasMoveListener()) entity->RemoveMoveListener(static_cast<IMoveListener*>(this));
  if (entity->hasMoveRemovedListener()) entity->RemoveMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
  GameElementViewController::DeregisterListeners(entity);
}

void PirateShipViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  // Runs before the base handler gets the new value, because it compares that value with where the
  // view still stands. Going from x 2 to x 5 gives a scale of -1; going from 5 to 2, or keeping
  // the same x, gives 1.
  if (engine::GameObject* mirrored = container.get())
    mirrored->SetLocalScale(engine::Vec3{value.x > gameObject()->localPosition().x ? -1.0f : 1.0f, 1, 1});
  GameElementViewController::OnPosition(entity, value);
}

void PirateShipViewController::OnMove(GameEntity* entity, engine::Vec3, engine::Vec3,
                                      const entities::EntityHandle<GameEntity>&, float, float, Easing_EaseType, bool) {
  PlayClip(*entity);
}

// PlayClip asks the entity again instead of assuming idle, so a move that has been added anew
// keeps the move clip.
void PirateShipViewController::OnMoveRemoved(GameEntity* entity) { PlayClip(*entity); }

void PirateShipViewController::PlayClip(const GameEntity& entity) {
  engine::Animation* animation = anim.get();
  const std::string& clip = entity.hasMove() ? moveClip : idleClip;
  // With an empty clip name nothing is played and whatever was running goes on.
  if (animation != nullptr && !clip.empty()) animation->Play(clip);
}
