/*
 * Declares a meta page that is also a chapter listener, registered through an entity it owns from
 * show to hide.
 */
#pragma once

#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/meta/MetaScreenPage.h"

class GameEntity;

// The home page: while it is shown the chapter scene follows its centre.
class MainMetaScreenPage final : public MetaScreenPage, public IAnyChapterListener {
  ENGINE_REFLECT(MainMetaScreenPage)
  engine::Ref<engine::GameObject> center;

  void OnAnyChapter(GameEntity* entity) override;
  // Null while the page is not registered.
  GameEntity* listener() const;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  // Takes the reference by value because the routine outlives the call that starts it.
  engine::Routine ConstrainAtEndOfFrame(engine::Ref<engine::GameObject> scene);
  entities::EntityHandle<GameEntity> listener_;
};
