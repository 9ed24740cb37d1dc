#pragma once

#include <memory>
#include <string>

#include "framework/utils/DateTime.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "ui/frames/UIPopup.h"

enum class FirebaseSaveSyncError : int32_t;

// Downloads the account's cloud save and, once the player confirms,
// replaces the progress on this device with it and restarts the game.
class FirebaseRecoverPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(FirebaseRecoverPopup)

 public:
  engine::Ref<ui::Button> startRecoverBtn;
  engine::Ref<engine::GameObject> startRecoverBtnTextContainer;
  engine::Ref<engine::GameObject> startRecoverBtnProgressContainer;

  std::string ProgressText() const { return progressText_; }

  void StartRecover();
  // A download's reports and its end.
  void HandleOnProgress(int64_t transferred, int64_t total);
  void HandleOnSuccess(DateTime start, const ByteArray& bytes);
  void HandleOnFailure(FirebaseSaveSyncError error, const std::string& message);

 protected:
  void OnBeforeAppear() override { RestoreButton(); }

 private:
  void Download(bool force);
  void SetBusy(bool busy);
  void RestoreButton() { SetBusy(false); }

  std::string progressText_;
  // Download completions that come after the popup is gone do nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
