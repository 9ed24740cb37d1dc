/*
 * Ties the chapter scene's AreaView to this page's center object while the page is shown. OnShow
 * registers the page as a chapter listener through an entity of its own, and both a chapter
 * already present and later notifications go through OnAnyChapter. The constraint is then set by a
 * routine at the end of the frame, and OnHide undoes the registration and the constraint.
 */
#include "ui/meta/MainMetaScreenPage.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "ui/meta/AreaView.h"

namespace {

// The chapter scene's view, when it has one to follow with.
AreaView* AreaViewOf(GameEntity* entity) {
  if (!entity || !entity->hasChapterScene()) return nullptr;
  engine::GameObject* scene = entity->chapterScene().view.get();
  return scene ? scene->GetComponent<AreaView>() : nullptr;
}

}  // namespace

const engine::FieldTable<MainMetaScreenPage>& MainMetaScreenPage::Fields() {
  static const engine::FieldTable<MainMetaScreenPage> table = engine::FieldTable<MainMetaScreenPage>()
                                                                  .Inherit(MetaScreenPage::Fields())
                                                                  .Field("center", &MainMetaScreenPage::center);
  return table;
}

GameEntity* MainMetaScreenPage::listener() const { return listener_.Get(); }

void MainMetaScreenPage::OnShow() {
  GameContext& game = Contexts::sharedInstance().game();
  // A second show without a hide keeps the existing entity, so the page is not registered twice.
  if (!listener_) {
    GameEntity* entity = game.CreateEntity();
    entity->AddAnyChapterListener(static_cast<IAnyChapterListener*>(this));
    listener_ = entities::EntityHandle<GameEntity>(entity);
  }
  // A chapter that already exists is handled now instead of waiting for its next notification.
  if (GameEntity* chapter = game.chapterEntity()) OnAnyChapter(chapter);
}

void MainMetaScreenPage::OnAnyChapter(GameEntity* entity) {
  if (!entity || !entity->isChapter()) return;
  AreaView* view = AreaViewOf(entity);
  if (!view || !gameObject()->activeInHierarchy()) return;
  // The scene is placed for this frame first.
  StartRoutine(ConstrainAtEndOfFrame(view->gameObject()));
}

engine::Routine MainMetaScreenPage::ConstrainAtEndOfFrame(engine::Ref<engine::GameObject> scene) {
  co_await engine::WaitForEndOfFrame{};
  // The scene may have been destroyed during the wait; the reference is then empty and there is
  // nothing to constrain.
  if (!scene) co_return;
  if (auto* view = scene->GetComponent<AreaView>()) view->SetConstraint(center.get());
}

void MainMetaScreenPage::OnHide() {
  // The entity exists just to carry the listener, so destroying it ends the notifications.
  if (GameEntity* entity = listener_.Get()) entity->Destroy();
  listener_.Reset();
  GameContext& game = Contexts::sharedInstance().game();
  if (AreaView* view = AreaViewOf(game.chapterEntity())) view->SetConstraint(nullptr);
}
