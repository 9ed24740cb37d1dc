/*
 * Builds a full-screen advert and runs it from countdown to close. Open must store the options
 * before Build, which reads them for texts and controls. Update counts down and sets watched_,
 * which swaps the skip control for the close control. PressClose and PressSkip both end in Finish,
 * which destroys the object and reports through onClosed. A skip therefore reports false and
 * onWatched is not called.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace ads {

namespace {

// Above anything the game sorts.
constexpr int32_t kSortingOrder = 32000;

// Where both anchors are the same point, `size` is the rectangle's own size. Where they span the
// parent, as for the backdrop, it is added to the parent's size, so an empty one fills it exactly.
ui::RectTransform* Place(engine::GameObject* parent, const std::string& name, ui::Vec2 anchorMin, ui::Vec2 anchorMax,
                         ui::Vec2 size, ui::Vec2 position) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float size,
                ui::Vec2 anchor, ui::Vec2 box, ui::Vec2 position) {
  ui::RectTransform* rect = Place(parent, name, anchor, anchor, box, position);
  auto* label = rect->gameObject()->AddComponent<ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  label->SetColor({255, 255, 255, 255});
  // Lets a tap on the text reach the button beneath it.
  label->raycastTarget = false;
  return label;
}

ui::Button* Control(engine::GameObject* parent, const std::string& name, const std::string& text, ui::Vec2 anchor,
                    ui::Vec2 size, ui::Vec2 position, std::function<void()> action) {
  ui::RectTransform* rect = Place(parent, name, anchor, anchor, size, position);
  auto* image = rect->gameObject()->AddComponent<ui::Image>();
  image->SetColor({70, 70, 80, 230});
  auto* button = rect->gameObject()->AddComponent<ui::Button>();
  button->onClick.AddListener(std::move(action));
  Label(rect->gameObject(), "Text", text, 26, {0.5f, 0.5f}, size, {});
  return button;
}

}  // namespace

AdOverlay* AdOverlay::Open(Options options) {
  engine::GameObject* root = engine::GameObject::Create("AdNetworkOverlay");
  auto* canvas = root->AddComponent<ui::Canvas>();
  // The last named layer is taken, and with no layers the canvas keeps its default.
  if (!ui::SortingLayers::names().empty()) canvas->SetSortingLayerName(ui::SortingLayers::names().back());
  canvas->SetSortingOrder(kSortingOrder);
  canvas->referenceResolution = {540, 960};
  canvas->matchWidthOrHeight = 0.5f;
  root->AddComponent<ui::GraphicRaycaster>();
  // Keeps the advert and its pending callbacks alive when the game changes scene.
  root->engine().scenes().DontDestroyOnLoad(root);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->options_ = std::move(options);
  // A negative duration becomes 0, and the first Update then counts the advert as watched.
  overlay->remaining_ = std::max(0.0, overlay->options_.duration);
  overlay->Build();
  return overlay;
}

void AdOverlay::Build() {
  engine::GameObject* root = gameObject();
  // The backdrop takes every touch, so nothing below reacts while it shows.
  ui::RectTransform* backdrop = Place(root, "Backdrop", {0, 0}, {1, 1}, {}, {});
  backdrop->gameObject()->AddComponent<ui::Image>()->SetColor({12, 14, 24, 250});

  ui::RectTransform* creative = Place(root, "Creative", {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 420}, {0, 40});
  creative->gameObject()->AddComponent<ui::Image>()->SetColor({40, 96, 160, 255});
  creative->gameObject()->AddComponent<ui::Button>()->onClick.AddListener([this] { PressCreative(); });
  Label(creative->gameObject(), "Label", options_.label, 34, {0.5f, 0.5f}, {440, 200}, {0, 40});
  Label(creative->gameObject(), "Network", options_.network, 22, {0.5f, 0.5f}, {440, 40}, {0, -150});
  Label(root, "Kind", options_.rewarded ? "Rewarded advert" : "Advert", 24, {0.5f, 1}, {400, 40}, {0, -40});
  countdown_ = Label(root, "Countdown", "", 30, {0.5f, 0}, {400, 60}, {0, 140});
  close_ = Control(root, "Close", "Close", {1, 1}, {130, 60}, {-80, -40}, [this] { PressClose(); });
  close_->gameObject()->SetActive(false);
  // For a plain advert skip_ stays empty, which is why its uses test it first.
  if (options_.rewarded) skip_ = Control(root, "Skip", "Skip", {0, 1}, {130, 60}, {80, -40}, [this] { PressSkip(); });
  ShowCountdown();
}

bool AdOverlay::closeShown() const { return close_ && close_->gameObject()->activeSelf(); }

bool AdOverlay::skipShown() const { return skip_ && skip_->gameObject()->activeSelf(); }

void AdOverlay::ShowCountdown() {
  if (!countdown_) return;
  if (remaining_ > 0) {
    // Rounded up, so 4.2 s left reads 5 and "0 s" is not shown while time remains.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    countdown_->SetText((options_.rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s");
  } else {
    countdown_->SetText(options_.rewarded ? "Reward earned" : "");
  }
}

void AdOverlay::Update() {
  // Stops once the time is over, so onWatched is called at most once, and a skipped advert can't
  // still earn its reward.
  if (closing_ || watched_) return;
  // Unscaled time keeps the countdown going while the game's own time is stopped.
  remaining_ -= engine::GetTime().unscaledDeltaTime;
  if (remaining_ <= 0) {
    remaining_ = 0;
    // Set before onWatched, so a callback that asks sees the advert as watched.
    watched_ = true;
    if (close_) close_->gameObject()->SetActive(true);
    if (skip_) skip_->gameObject()->SetActive(false);
    if (options_.onWatched) options_.onWatched();
  }
  ShowCountdown();
}

void AdOverlay::PressClose() {
  // Finish(true) can't be reached before the time is over, even if this is called directly.
  if (watched_) Finish(true);
}

void AdOverlay::PressSkip() {
  // A skip that arrives after the time is over is ignored, so it can't turn a watched advert into
  // a forfeited one.
  if (!watched_) Finish(false);
}

void AdOverlay::PressCreative() {
  if (!closing_ && options_.onClicked) options_.onClicked();
}

void AdOverlay::Finish(bool watched) {
  // A second press before the object is gone must not report the close twice.
  if (closing_) return;
  closing_ = true;
  // Moved to a local because the options belong to the object being destroyed. It is called last,
  // so the callback may open another advert, and nothing of this object is used after it.
  auto onClosed = std::move(options_.onClosed);
  gameObject()->engine().Destroy(gameObject());
  if (onClosed) onClosed(watched);
}

}  // namespace ads
