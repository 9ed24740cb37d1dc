/*
 * Keeps three things in step: the pages in the scroll view, the navigation tabs and the highlight
 * under them. Initialize collects the tabs and hooks up the events, and each Show lists the pages
 * anew. A selected tab or SetPage asks the snap to scroll; the snap's report then reaches
 * OnPageChanged, which moves Enter, Exit and the tab marks to the new page. Scroll movement
 * separately drives the highlight through ScrollChanged. Page indices are shared by the snap,
 * pageIndexMap and currentPage_, so they have to mean the same page in all three.
 */
#include "ui/meta/MetaScreenModule.h"

#include <algorithm>
#include <cmath>

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/meta/MetaScreenPage.h"
#include "ui/meta/NavigationTab.h"
#include "ui/system/TutorialFlows.h"

namespace {

using PageListener = engine::Event<int32_t>::Listener;
using TabListener = engine::Event<std::string>::Listener;
using ScrollListener = engine::Event<engine::Vec2>::Listener;
using FlowHandler = ITutorialFlows::FlowEvent::Handler;

// The game's tutorial, while its services run.
ITutorialFlows* Tutorial() { return GameServices::IsInitialized() ? TutorialFlows::Installed() : nullptr; }

}  // namespace

const engine::FieldTable<MetaScreenModule>& MetaScreenModule::Fields() {
  using T = MetaScreenModule;
  // The reflected Show and Hide go to ShowMeta and HideMeta, so a Show by name never moves to the
  // home page.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIModule::Fields())
                                                 .Field("rect", &T::rect)
                                                 .Field("snap", &T::snap)
                                                 .Field("navigationBar", &T::navigationBar)
                                                 .Field("navigationBarHighlight", &T::navigationBarHighlight)
                                                 .Field("homeTab", &T::homeTab)
                                                 .Property("currentPage", &T::currentPage)
                                                 .Method("Show", &T::ShowMeta)
                                                 .Method("Hide", &T::HideMeta)
                                                 .Method("SetPage", &T::SetPage);
  return table;
}

void MetaScreenModule::Initialize() {
  // A repeated call would add the listeners a second time.
  if (initialized_) return;
  initialized_ = true;
  if (navigationBar) navigationBarTransitionController = std::make_unique<TransitionController>(*navigationBar);
  if (snap) snap->onPageChanged.AddListener(PageListener(this, &MetaScreenModule::OnPageChanged));
  tabs_.clear();
  if (navigationBar)
    for (NavigationTab* tab : navigationBar->GetComponentsInChildren<NavigationTab>(true)) {
      // tabs_ keeps every tab in the order found, even one with a duplicate id, because the
      // highlight is placed by position; tabDict keeps one tab for each id.
      tabs_.emplace_back(tab);
      if (!tabDict.emplace(tab->popupId, tab).second)
        Dbg::LogError("The meta screen has two tabs for the page " + tab->popupId + "; the first one is kept");
      tab->OnSelected.AddListener(TabListener(this, &MetaScreenModule::OnSelect));
    }
  if (tabs_.size() < 2) Dbg::LogError("The meta screen's navigation bar needs two tabs to place its highlight");
  if (rect) rect->onValueChanged.AddListener(ScrollListener(this, &MetaScreenModule::ScrollChanged));
}

void MetaScreenModule::Destroy() {
  // Runs again from OnDestroy after an explicit Destroy; the flag makes the second call do
  // nothing.
  if (!initialized_) return;
  initialized_ = false;
  if (snap) snap->onPageChanged.RemoveListener(PageListener(this, &MetaScreenModule::OnPageChanged));
  for (const engine::Ref<NavigationTab>& tab : tabs_)
    if (tab) tab->OnSelected.RemoveListener(TabListener(this, &MetaScreenModule::OnSelect));
  if (rect) rect->onValueChanged.RemoveListener(ScrollListener(this, &MetaScreenModule::ScrollChanged));
  SubscribeTutorial(false);
}

// A page's place in this list is its index, so an inactive child takes up no number.
std::vector<engine::GameObject*> MetaScreenModule::PageObjects() const {
  std::vector<engine::GameObject*> pages;
  ui::RectTransform* content = rect ? rect->content.get() : nullptr;
  if (!content) return pages;
  // The snap's pages: the content's active children.
  engine::GameObject* parent = content->gameObject();
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->activeSelf()) pages.push_back(parent->GetChild(i));
  return pages;
}

void MetaScreenModule::Show(bool moveToHome, bool animated) {
  gameObject()->SetActive(true);
  // Pages may have been added, removed or switched off since the last show, so both maps are
  // rebuilt.
  pageIdMap.clear();
  pageIndexMap.clear();
  const std::string homeId = homeTab ? homeTab->popupId : std::string();
  int32_t homeIndex = 0;
  const std::vector<engine::GameObject*> objects = PageObjects();
  for (size_t i = 0; i < objects.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    MetaScreenPage* page = objects[i]->GetComponent<MetaScreenPage>();
    // A child without a page component still takes a slot, as a null entry, so later indices stay
    // in line with the snap. With three children and no component on the middle one, the ids map
    // to 0 and 2, and slot 1 is null.
    pageIndexMap.emplace_back(page);
    if (!page) {
      Dbg::LogError("The meta screen's page " + objects[i]->name() + " has no page component");
      continue;
    }
    page->Show(animated);
    pageIdMap[page->PageId()] = {page, index};
    // Without a home tab, or with no page of its id, home stays at index 0.
    if (!homeId.empty() && page->PageId() == homeId) homeIndex = index;
  }
  if (moveToHome) {
    // Enter is not called on this path; it is left to OnPageChanged when the snap reports the
    // page.
    if (snap) snap->JumpToPage(homeIndex);
    if (homeTab) homeTab->Selected();
  } else if (currentPage_ >= 0 && static_cast<size_t>(currentPage_) < pageIndexMap.size()) {
    // The page stays the same, so no report is due; this Enter answers the Exit that Hide gave it.
    if (MetaScreenPage* page = pageIndexMap[static_cast<size_t>(currentPage_)].get()) page->Enter();
  }
  if (animated && navigationBarTransitionController) navigationBarTransitionController->AnimateAppear(nullptr);
  // The object can be active itself and still sit under an inactive parent, where a routine could
  // not run.
  if (gameObject()->activeInHierarchy()) StartRoutine(PlaceHighlightNextFrame());
  SubscribeTutorial(true);
}

engine::Routine MetaScreenModule::PlaceHighlightNextFrame() {
  // The highlight is computed from the tabs' positions, which layout may not have settled in the
  // frame the screen is switched on.
  co_await engine::NextFrame{};
  if (rect) ScrollChanged(rect->normalizedPosition());
}

void MetaScreenModule::Hide(bool animated) {
  SubscribeTutorial(false);
  // Pending completions: the bar's and the current page's disappear. The
  // screen goes once both are done.
  auto pending = std::make_shared<int>(0);
  engine::Ref<engine::GameObject> self = gameObject();
  // Captures the counter and a reference to the object instead of this, so a completion that comes
  // after the module is gone finds an empty reference. With the bar and a current page both
  // animating, the count goes to 2 and the second completion switches the screen off.
  auto done = [pending, self] {
    if (--*pending == 0 && self) self->SetActive(false);
  };
  if (animated && navigationBarTransitionController) {
    *pending = 1;
    navigationBarTransitionController->AnimateDisappear(done);
  }
  const bool hasCurrent = currentPage_ >= 0 && static_cast<size_t>(currentPage_) < pageIndexMap.size();
  if (hasCurrent)
    if (MetaScreenPage* page = pageIndexMap[static_cast<size_t>(currentPage_)].get()) page->Exit();
  for (size_t i = 0; i < pageIndexMap.size(); ++i) {
    MetaScreenPage* page = pageIndexMap[i].get();
    if (!page) continue;
    if (hasCurrent && static_cast<int32_t>(i) == currentPage_) {
      // Counted before the call, so a page that completes at once still finds its own entry.
      ++*pending;
      page->Hide(animated, done);
    } else {
      // The other pages get no completion and cannot hold up the switch-off.
      page->Hide(animated, nullptr);
    }
  }
}

// Requests a scroll and nothing more; the page and tab states change later, in OnPageChanged. An
// id that the last Show did not list is ignored.
void MetaScreenModule::OnSelect(std::string pageId) {
  auto it = pageIdMap.find(pageId);
  if (it == pageIdMap.end() || !snap) return;
  // Compares with the snap's own page, since that is what a scroll would start from.
  if (it->second.second != snap->currentPage()) snap->GoToPage(it->second.second);
}

void MetaScreenModule::OnPageChanged(int32_t index) {
  // The old page is left before the new one is entered. A report of the page that is already
  // current therefore runs Exit and then Enter on it.
  if (currentPage_ >= 0 && static_cast<size_t>(currentPage_) < pageIndexMap.size())
    if (MetaScreenPage* page = pageIndexMap[static_cast<size_t>(currentPage_)].get()) {
      page->Exit();
      if (NavigationTab* tab = TabOf(page->PageId())) tab->Unselected();
    }
  // The index is kept even when it is out of range, so a Show that does not move home can enter
  // that page once it is listed. This is why each use of currentPage_ checks the range first.
  if (index < 0 || static_cast<size_t>(index) >= pageIndexMap.size()) {
    // A page the screen has not listed yet (before the first Show).
    currentPage_ = index;
    return;
  }
  currentPage_ = index;
  if (MetaScreenPage* page = pageIndexMap[static_cast<size_t>(index)].get()) {
    page->Enter();
    if (NavigationTab* tab = TabOf(page->PageId())) tab->Selected();
  }
}

// Maps the scroll position to a point between two neighbouring tabs. With 5 tabs and x = 0.375, t
// is 1.5 and k is 1; if tabs 1 and 2 stand at 100 and 200, the highlight goes to 100 + 0.5 * 100 =
// 150.
void MetaScreenModule::ScrollChanged(engine::Vec2 normalizedPosition) {
  const auto n = static_cast<int32_t>(tabs_.size());
  // With fewer than two tabs there is no spacing to measure.
  if (n < 2 || !navigationBarHighlight) return;
  const float t = normalizedPosition.x * static_cast<float>(n - 1);
  // Truncation goes towards zero, so scrolling back past the first page keeps k at 0 and leaves a
  // negative fraction. With 5 tabs, x = -0.05 gives t = -0.2, and the highlight moves a fifth of a
  // spacing before the first tab.
  const auto k = static_cast<int32_t>(std::trunc(t));
  const int32_t i = std::clamp(k, 0, n - 1);
  const int32_t j = std::clamp(i + 1, 0, n - 1);
  auto x = [this](int32_t index) {
    NavigationTab* tab = tabs_[static_cast<size_t>(index)].get();
    return tab ? tab->gameObject()->position().x : 0.0f;
  };
  const float a = x(i);
  // Past the last tab the highlight goes on by one tab spacing.
  const float b = i == n - 1 ? a + (a - x(i - 1)) : x(j);
  // Starts from the present position so that y and z are kept.
  engine::Vec3 position = navigationBarHighlight->position();
  position.x = a + (t - static_cast<float>(k)) * (b - a);
  navigationBarHighlight->SetPosition(position);
}

// Disabling the scroll rect stops the player from dragging the pages during a tutorial flow.
void MetaScreenModule::TutorialFlowStarted(TutorialService*, const FlowEventArgs&) {
  if (rect) rect->SetEnabled(false);
}

void MetaScreenModule::TutorialFlowEnded(TutorialService*, const FlowEventArgs&) {
  if (rect) rect->SetEnabled(true);
}

void MetaScreenModule::SubscribeTutorial(bool subscribe) {
  ITutorialFlows* tutorial = Tutorial();
  // Calls that would change nothing return here, as when Destroy follows Hide. When there is no
  // tutorial yet, a subscribe leaves the flag unset, so the next Show tries again.
  if (!tutorial || subscribe == tutorialSubscribed_) return;
  tutorialSubscribed_ = subscribe;
  // Handlers built from the same object and method match on removal, so they need not be stored.
  const FlowHandler started(this, &MetaScreenModule::TutorialFlowStarted);
  const FlowHandler ended(this, &MetaScreenModule::TutorialFlowEnded);
  if (subscribe) {
    tutorial->FlowStartedEvent().Subscribe(started);
    tutorial->FlowEndedEvent().Subscribe(ended);
  } else {
    tutorial->FlowStartedEvent().Unsubscribe(started);
    tutorial->FlowEndedEvent().Unsubscribe(ended);
  }
}

// The key is the tab's popupId while callers pass a page's PageId, so a tab is marked for its page
// just when the two strings are equal. A page without a tab gives null.
NavigationTab* MetaScreenModule::TabOf(const std::string& pageId) const {
  auto it = tabDict.find(pageId);
  return it == tabDict.end() ? nullptr : it->second.get();
}

// Ids are known from the first Show on; the result is also null when the listed page has since
// been destroyed.
MetaScreenPage* MetaScreenModule::Page(const std::string& pageId) const {
  auto it = pageIdMap.find(pageId);
  return it == pageIdMap.end() ? nullptr : it->second.first.get();
}
