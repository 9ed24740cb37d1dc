#pragma once

#include "platform/engine/Object.h"
#include "ui/meta/MetaScreenPage.h"

class MetaContext;
class ShopViewModel;

// The shop page: counts each visit and its time for the shop's analytics.
class ShopMetaScreenPage final : public MetaScreenPage {
  ENGINE_REFLECT(ShopMetaScreenPage)
  engine::Ref<ShopViewModel> viewModel;

 protected:
  void OnShow() override;
  void OnHide() override;
  void OnEnter() override;
  void Update() override;

 private:
  MetaContext* metaContext = nullptr;
};
