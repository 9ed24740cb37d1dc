#pragma once

#include "game/world/level/LevelActionSystem.h"

class Contexts;
class UIPopupLayer;
struct PopupEventArgs;

// Opens the action's popup and ends the action when a popup of that id
// closes; other popups closing leave it running.
class ShowPopupLevelActionSystem final : public LevelActionSystem {
 public:
  explicit ShowPopupLevelActionSystem(Contexts& contexts);
  ~ShowPopupLevelActionSystem() override;

  void OnPopupClose(UIPopupLayer* sender, const PopupEventArgs& args);

 protected:
  const entities::Matcher& Matcher() const override;
  void Start(GameEntity& entity) override;

 private:
  void StopListening();

  bool isListening = false;
};
