#pragma once

#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"

class GameEntity;

// The world map's panel: the camp's progress (its view model binds on its
// own), the way into the story's chapters and back to the main island.
class MapPanel final : public UIPanel<> {
  ENGINE_REFLECT(MapPanel)
  void BackToMain();
  void OpenChapters();
};

// The meta screen's panel.
class MainScreenPanel final : public UIPanel<> {
  ENGINE_REFLECT(MainScreenPanel)
  void OpenSettingsPopup();
};

// The bar over a level; its template decides what it shows.
class LevelTopPanel final : public UIPanel<> {
  ENGINE_REFLECT(LevelTopPanel)
  ~LevelTopPanel() override;

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  entities::EntityHandle<GameEntity> listener_;
};

// Layout slots: their widgets bind on their own.
class LevelProgressionPanel final : public UIPanel<> {
  ENGINE_REFLECT(LevelProgressionPanel)
};
class WorldProgressionPanel final : public UIPanel<> {
  ENGINE_REFLECT(WorldProgressionPanel)
};
