#include "devtools/preview/UIFramesPreview.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/meta/MetaScreenModule.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<UIFramesPreview>& UIFramesPreview::Fields() {
  using T = UIFramesPreview;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("uiScene", &T::uiScene)
                                                 .Field("basePanels", &T::basePanels)
                                                 .Field("popupId", &T::popupId)
                                                 .Field("popupTitle", &T::popupTitle)
                                                 .Field("showMetaScreen", &T::showMetaScreen);
  return table;
}

void UIFramesPreview::Start() {
  if (UIManager::GetInstance()) {
    ShowFrames();
    return;
  }
  loading_ = engine::Current().scenes().LoadAsync(uiScene, engine::LoadSceneMode::Additive);
  if (!loading_) {
    engine::Log::Error("The frames preview cannot open the scene " + uiScene);
    return;
  }
  engine::Ref<UIFramesPreview> self(this);
  loading_->completed = engine::Delegate<void(engine::AsyncOperation&)>::From([self](engine::AsyncOperation&) {
    if (self) self->ShowFrames();
  });
}

void UIFramesPreview::ShowFrames() {
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  if (!control) return;
  PanelLayout layout;
  for (const std::string& id : basePanels) layout.insert_or_assign(id, nullptr);
  control->SetBasePanels(layout, true);
  if (showMetaScreen)
    if (auto* meta = UIManager::GetModule<MetaScreenModule>()) meta->Show(true, false);
  if (!popupId.empty()) {
    const std::string title = popupTitle;
    control->ShowPopup(popupId, [title](PropertiesPtr properties) {
      // A record without a title shows its id.
      if (properties && !title.empty()) properties->Set("title", engine::FieldValue(title));
      return properties;
    });
  }
  shown_ = true;
}
