#pragma once

#include <cstdint>

#include "core/views/GameElementViewController.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// The view every board plant gets: it holds an instance of the plant kind's
// own template under `container`, taken from the object pool while shown.
// Merged plants make the container (else the kind's instance) larger, by 0.2
// for each of up to five. The tile draws nothing of its own: the kind does.
class BoardTileBaseView final : public GameElementViewController, public IMergedPlantListener, public engine::IUnseen {
  ENGINE_REFLECT(BoardTileBaseView)
  engine::Ref<engine::GameObject> container;

  void Show() override;
  void Hide() override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnMergedPlant(GameEntity* entity, int32_t amount) override;

  // The kind's instance while shown, else null.
  engine::GameObject* kindView() const { return kindView_.get(); }
  // Where the kind's instance goes: `container`, else this object.
  engine::GameObject* holder() const;

  // The container's scale for `merged` plants merged into this one.
  static float MergeScale(int32_t merged);

 private:
  void ReleaseKindView();
  void UpdateScale(const GameEntity& entity);
  void RemoveOwnListener();

  engine::Ref<engine::GameObject> kindView_;
  // The entity whose merged plants this view follows, while shown.
  entities::EntityHandle<GameEntity> listened_;
};
