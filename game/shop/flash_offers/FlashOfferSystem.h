#pragma once

#include <string>

#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;

// Shows a pending flash offer once the reward popup that sprang it closes.
class FlashOfferSystem final : public entities::IInitializeSystem, public entities::ITearDownSystem {
 public:
  explicit FlashOfferSystem(Contexts& contexts) : contexts_(contexts) {}

  void Initialize() override;
  void TearDown() override;

  void OnPopupClose(const std::string& popupId);

 private:
  Contexts& contexts_;
  bool subscribed_ = false;
};
