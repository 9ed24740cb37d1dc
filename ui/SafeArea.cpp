/*
 * Works out the usable screen rectangle and turns it into anchors for each SafeArea panel. The
 * rectangle comes from the screen or a simulated device, less a band at the bottom while a banner
 * shows. A panel applies it on waking and again from a routine once the screen's figures settle.
 * Live panels are kept in a static list, so RefreshSafeArea can re-apply the area to all of them
 * at once.
 */
#include "ui/SafeArea.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/utils/ConsoleLog.h"

namespace {

std::string Text(const engine::Rect& r) {
  std::ostringstream out;
  out << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
  return out.str();
}

bool BannerShown() {
  // Asking before the services are initialised counts as no banner, as does a missing ads service.
  if (!GameServices::IsInitialized()) return false;
  const AdsHandlerService* ads = GameServices::AdsHandler();
  return ads && ads->IsBannerEnabled();
}

// The platform still reports a placeholder while the window settles.
bool Settled(const engine::Rect& area) {
  // NaN must be ruled out first, because converting it to an integer is undefined.
  if (std::isnan(area.width) || std::isnan(area.height)) return false;
  const auto w = static_cast<long long>(area.width), h = static_cast<long long>(area.height);
  if (w == ui::Screen::width() && h == ui::Screen::height()) return false;
  return !(w == 0 && h == 0);
}

}  // namespace

const engine::FieldTable<SafeArea>& SafeArea::Fields() {
  static const engine::FieldTable<SafeArea> table =
      engine::FieldTable<SafeArea>().Method("BannerTEst", &SafeArea::CallBannerTEst);
  return table;
}

const std::vector<SafeArea::SimData>& SafeArea::devices() {
  static const std::vector<SimData> list{
      {"iPhoneX", {0, 0.04187192f, 1, 0.9039409f}, {0.054187194f, 0.056f, 0.89162564f, 0.944f}}};
  return list;
}

engine::Rect SafeArea::GetSafeArea() { return GetSafeArea(BannerShown()); }

// Simulating iPhoneX on a 1000x2000 screen gives y 83.7 and height 1807.9; a banner makes that y
// 228.7 and height 1662.9, with the top edge still at about 1891.6. An unknown device name leaves
// the full screen.
engine::Rect SafeArea::GetSafeArea(bool bannerShown) {
  engine::Rect area = ui::Screen::safeArea();
  if (!Simulator.empty()) {
    const float width = static_cast<float>(ui::Screen::width()), height = static_cast<float>(ui::Screen::height());
    area = {0, 0, width, height};
    for (const SimData& device : devices()) {
      if (device.device != Simulator) continue;
      // A square screen counts as landscape.
      const engine::Rect n = width < height ? device.portraitRect : device.landscapeRect;
      area = {n.x * width, n.y * height, n.width * width, n.height * height};
      break;
    }
  }
  if (bannerShown) {
    area.y += kBannerHeight;
    area.height -= kBannerHeight;
  }
  return area;
}

void SafeArea::Awake() {
  // The panel is looked up first because Refresh writes the anchors through it.
  panel_ = ui::RectTransform::Of(*gameObject());
  Refresh();
  StartRoutine(Settle());
  safeAreas_.push_back(this);
}

// Leaving the list here keeps RefreshSafeArea from reaching a destroyed panel.
void SafeArea::OnDestroy() { std::erase(safeAreas_, this); }

void SafeArea::Refresh() {
  const engine::Rect area = GetSafeArea();
  if (area.x != lastSafeArea_.x || area.y != lastSafeArea_.y || area.width != lastSafeArea_.width ||
      area.height != lastSafeArea_.height)
    ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(engine::Rect area) {
  lastSafeArea_ = area;
  const float width = static_cast<float>(ui::Screen::width()), height = static_cast<float>(ui::Screen::height());
  // Without a screen size the divisions below would have a zero divisor.
  if (!panel_ || width <= 0 || height <= 0) return;
  // Anchors are fractions of the screen. A full 1000x2000 screen with a banner gives a minimum of
  // (0, 0.0725), from 145 / 2000, and a maximum of (1, 1).
  panel_->SetAnchorMin({area.x / width, area.y / height});
  panel_->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

void SafeArea::RefreshSafeArea() {
  // Looping over a copy keeps the iteration valid if a panel joins or leaves the list meanwhile.
  const std::vector<SafeArea*> panels = safeAreas_;
  for (SafeArea* safeArea : panels) {
    Dbg::Log("SafeArea " + safeArea->gameObject()->name());
    safeArea->ApplySafeArea(GetSafeArea());
  }
}

void SafeArea::PrintSafeArea() {
  ConsoleLog::Write("Size: (" + std::to_string(ui::Screen::width()) + ", " + std::to_string(ui::Screen::height()) +
                    ")");
  ConsoleLog::Write("Safe Area: " + Text(ui::Screen::safeArea()));
  // Desktop screens have no display cut-outs.
  ConsoleLog::Write("Cutout Count: 0");
}

void SafeArea::BannerTEst() {
  // No mediation layer runs here: a banner takes the fixed band the safe
  // area leaves for it, and its unit's identifier stays out of the log.
  Dbg::Log("Banner height: " + std::to_string(static_cast<int>(kBannerHeight)));
}

// Waits half a second, then polls once a frame until the area settles or about one more second of
// frame time is used up. It refreshes either way, so a screen whose safe area is the full screen
// just uses the whole allowance.
engine::Routine SafeArea::Settle() {
  co_await engine::WaitForSeconds{0.5f};
  float allowance = 1;
  while (!Settled(ui::Screen::safeArea())) {
    allowance -= engine::GetTime().deltaTime;
    if (allowance <= 0) break;
    co_await engine::NextFrame{};
  }
  Refresh();
}
