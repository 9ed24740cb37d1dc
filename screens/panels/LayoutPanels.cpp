/*
 * Connects the simple layout panels to reflection and forwards their button methods to navigation,
 * chapter and popup code. Every panel builds its table on top of the base panel's, and the ones
 * without methods of their own add nothing to it. LevelTopPanel is the only one with state: it
 * owns a game entity from just before it appears until it disappears or is destroyed.
 */
#include "screens/panels/LayoutPanels.h"

#include "ecs/Contexts.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "screens/panels/CenterPanel.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<MapPanel>& MapPanel::Fields() {
  // A function-local static is built on the first call and lives on, so the returned reference
  // stays valid.
  static const engine::FieldTable<MapPanel> table = engine::FieldTable<MapPanel>()
                                                        .Inherit(UIPanel<>::Fields())
                                                        .Method("BackToMain", &MapPanel::BackToMain)
                                                        .Method("OpenChapters", &MapPanel::OpenChapters);
  return table;
}

void MapPanel::BackToMain() { HudNavigation::LoadMainWorld("map"); }

void MapPanel::OpenChapters() { ChapterExtensions::RequestChapterState(Contexts::sharedInstance().game()); }

const engine::FieldTable<MainScreenPanel>& MainScreenPanel::Fields() {
  static const engine::FieldTable<MainScreenPanel> table =
      engine::FieldTable<MainScreenPanel>()
          .Inherit(UIPanel<>::Fields())
          .Method("OpenSettingsPopup", &MainScreenPanel::OpenSettingsPopup);
  return table;
}

void MainScreenPanel::OpenSettingsPopup() { UIViews::Popup::Settings.Show(); }

const engine::FieldTable<LevelTopPanel>& LevelTopPanel::Fields() {
  static const engine::FieldTable<LevelTopPanel> table =
      engine::FieldTable<LevelTopPanel>().Inherit(UIPanel<>::Fields());
  return table;
}

// Covers a panel destroyed while still shown, whose entity would otherwise stay in the game
// context. After a normal disappear the handle is already empty and the call does nothing.
LevelTopPanel::~LevelTopPanel() { OnBeforeDisappear(); }

void LevelTopPanel::OnBeforeAppear() {
  // This assignment replaces the handle, so each appear has to be followed by a disappear before
  // the next one.
  listener_ = entities::EntityHandle<GameEntity>(Contexts::sharedInstance().game().CreateEntity());
}

void LevelTopPanel::OnBeforeDisappear() {
  // The handle yields null when it holds no entity, and then there is only the reset to do.
  if (GameEntity* entity = listener_.Get()) entity->Destroy();
  listener_.Reset();
}

const engine::FieldTable<LevelProgressionPanel>& LevelProgressionPanel::Fields() {
  static const engine::FieldTable<LevelProgressionPanel> table =
      engine::FieldTable<LevelProgressionPanel>().Inherit(UIPanel<>::Fields());
  return table;
}

const engine::FieldTable<WorldProgressionPanel>& WorldProgressionPanel::Fields() {
  static const engine::FieldTable<WorldProgressionPanel> table =
      engine::FieldTable<WorldProgressionPanel>().Inherit(UIPanel<>::Fields());
  return table;
}
