#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "ui/system/UIModule.h"
#include "ui/transitions/TransitionController.h"

class MetaScreenPage;
class NavigationTab;
class TutorialService;
struct FlowEventArgs;
namespace ui {
class ScrollRect;
class ScrollSnap;
}  // namespace ui

// The home screen: pages side by side in a paged scroll view, a bar of tabs
// and a highlight that slides under the tabs as the pages scroll. The page
// changes only when the scroll view reports one; tabs ask it to scroll.
class MetaScreenModule final : public UIModule {
  ENGINE_REFLECT(MetaScreenModule)
  static constexpr const char* kFullName = "Velk.UISystem.MetaScreenModule";

  engine::Ref<ui::ScrollRect> rect;
  engine::Ref<ui::ScrollSnap> snap;
  engine::Ref<engine::GameObject> navigationBar;
  engine::Ref<engine::GameObject> navigationBarHighlight;
  engine::Ref<NavigationTab> homeTab;

  void Initialize() override;
  void Destroy() override;

  void Show(bool moveToHome, bool animated);
  void Hide(bool animated);
  void SetPage(const std::string& pageId) { OnSelect(pageId); }
  void OnSelect(std::string pageId);
  void OnPageChanged(int32_t index);
  void ScrollChanged(engine::Vec2 normalizedPosition);
  void TutorialFlowStarted(TutorialService* sender, const FlowEventArgs& args);
  void TutorialFlowEnded(TutorialService* sender, const FlowEventArgs& args);

  int32_t currentPage() const { return currentPage_; }
  const std::vector<engine::Ref<NavigationTab>>& tabs() const { return tabs_; }
  // Null for an unknown id.
  MetaScreenPage* Page(const std::string& pageId) const;

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void ShowMeta(bool animated) { Show(false, animated); }
  void HideMeta(bool animated) { Hide(animated); }
  NavigationTab* TabOf(const std::string& pageId) const;
  std::vector<engine::GameObject*> PageObjects() const;
  void SubscribeTutorial(bool subscribe);
  engine::Routine PlaceHighlightNextFrame();

  std::map<std::string, engine::Ref<NavigationTab>> tabDict;
  std::map<std::string, std::pair<engine::Ref<MetaScreenPage>, int32_t>> pageIdMap;
  std::vector<engine::Ref<MetaScreenPage>> pageIndexMap;
  std::unique_ptr<TransitionController> navigationBarTransitionController;
  std::vector<engine::Ref<NavigationTab>> tabs_;
  int32_t currentPage_ = -1;
  bool initialized_ = false;
  bool tutorialSubscribed_ = false;
};
