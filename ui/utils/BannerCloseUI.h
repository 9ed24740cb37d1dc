#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class AdsHandlerService;
struct BannerStatusChangedEventArgs;

// The close button beside the banner advert: shown while a banner is up, it
// offers the product that removes adverts.
class BannerCloseUI final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(BannerCloseUI)
  engine::Ref<engine::GameObject> bgObject;
  engine::Ref<engine::GameObject> buttonObject;

  bool isListening() const { return isListening_; }
  void OpenOffer();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnInitializationCompleted();
  void OnBannerStatusChanged(AdsHandlerService* sender, BannerStatusChangedEventArgs e);

  bool isListening_ = false;
};
