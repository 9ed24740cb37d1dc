#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UISceneFixture.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The UI scene from its file, with the popup layer at hand and a record of
// the popups that start to close and have closed.
class ScreensTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    control = UIManager::GetInstance() ? UIManager::GetModule<UIControlModule>() : nullptr;
    for (const auto& line : log.texts())
      if (control == nullptr) std::cerr << line << "\n";
    ASSERT_NE(control, nullptr);
    layer = control->popupLayer.get();
    ASSERT_NE(layer, nullptr);
    UIPopupLayer::OnPopupBeforeClose.Subscribe(PopupEvent::Handler(this, &ScreensTest::OnBeforeClose));
    UIPopupLayer::OnPopupClose.Subscribe(PopupEvent::Handler(this, &ScreensTest::OnClose));
  }
  void TearDown() override {
    UIPopupLayer::OnPopupBeforeClose.Unsubscribe(PopupEvent::Handler(this, &ScreensTest::OnBeforeClose));
    UIPopupLayer::OnPopupClose.Unsubscribe(PopupEvent::Handler(this, &ScreensTest::OnClose));
    UISceneTest::TearDown();
  }

  template <class T>
  T* Frame(const std::string& id) {
    UIBase* frame = layer->Find(id);
    return frame ? dynamic_cast<T*>(frame) : nullptr;
  }
  // Long enough for any appear or disappear transition.
  void Settle() { RunFrames(30); }

  UIControlModule* control = nullptr;
  UIPopupLayer* layer = nullptr;
  std::vector<std::string> events;

 private:
  void OnBeforeClose(UIPopupLayer*, const PopupEventArgs& args) { events.push_back("closing " + args.popupId); }
  void OnClose(UIPopupLayer*, const PopupEventArgs& args) { events.push_back("closed " + args.popupId); }
};
