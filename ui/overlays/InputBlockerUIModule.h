#pragma once

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "ui/system/UIModule.h"

// Shows a full-screen blocker while any part of the game holds an input
// block. Blocks are counted, so each holder releases only its own.
class InputBlockerUIModule final : public UIModule {
  ENGINE_REFLECT(InputBlockerUIModule)
  engine::Ref<engine::GameObject> inputBlocker;

  void Initialize() override {}
  void Destroy() override {}
  // An unblock without a matching block leaves the count at 0.
  void SetInputBlocked(bool block);
  // Hides the blocker without touching the count; the next block or unblock
  // that leaves the count positive shows it again.
  void SetVisibility(bool visible);
  int32_t inputBlock() const { return inputBlock_; }

 private:
  void Show(bool shown);
  int32_t inputBlock_ = 0;
};
