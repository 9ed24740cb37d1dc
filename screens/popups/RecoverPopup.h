#pragma once

#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"

class SaveSyncService;
namespace ui {
class Button;
}

// Offers the save found for the player's platform account: its button reads
// the saved game and hands it to the recover check, whose answer opens the
// recover result popup.
class RecoverPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(RecoverPopup)
  engine::Ref<ui::Button> startRecoverBtn;
  engine::Ref<engine::GameObject> startRecoverTextContainer;
  engine::Ref<engine::GameObject> loadingIcon;
  std::string SaveFoundInfoText;

  // A read that never answers gives the button back after this long.
  static constexpr double GiveBackSeconds = 30;
  // The loading icon turns this far each step.
  static constexpr float SpinDegrees = -3.6F;
  static constexpr double SpinStepSeconds = 0.025;

  void StartRecover();
  // The platform account's service name, as the recover popups show it;
  // empty without a platform sign-in.
  static std::string SocialServiceName();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnBeforeAppear() override;

 private:
  static SaveSyncService* Sync();
  void OnDataDownloadCompleted();
  void SetLoading(bool loading);
  void Subscribe(SaveSyncService* sync);
  void Unsubscribe();

  SaveSyncService* subscribed = nullptr;
  double timer = 0;
  std::optional<double> loadingSince;
};
