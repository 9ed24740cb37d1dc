#pragma once

#include "platform/engine/Object.h"
#include "ui/meta/MetaScreenPage.h"

class MetaContext;
class ViewModelBase;

// The shop page: counts each visit and its time for the shop's analytics.
// Its view model is the shop's, shown and let go with the page.
class ShopMetaScreenPage final : public MetaScreenPage {
  ENGINE_REFLECT(ShopMetaScreenPage)
  engine::Ref<ViewModelBase> viewModel;

 protected:
  void OnShow() override;
  void OnHide() override;
  void OnEnter() override;
  void Update() override;

 private:
  MetaContext* metaContext = nullptr;
};
