#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Routine.h"

namespace ui {
class RectTransform;
}

// Fits a full-screen panel inside the screen's safe area, less the bottom
// banner advert while one shows. A desktop window and the headless screen
// have no cut-outs, so there the safe area is the whole screen.
class SafeArea final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(SafeArea)
  // A device's safe area in normalised screen coordinates, for development
  // runs that simulate it.
  struct SimData {
    std::string device;
    engine::Rect portraitRect;
    engine::Rect landscapeRect;
  };
  static const std::vector<SimData>& devices();
  // The device to simulate; empty: the real screen. Set only by development tools.
  static inline std::string Simulator;
  static constexpr float kBannerHeight = 145;

  // In pixels from the bottom-left corner.
  static engine::Rect GetSafeArea();
  // The same with the banner up or down.
  static engine::Rect GetSafeArea(bool bannerShown);
  // Re-applies the safe area to every live panel, changed or not.
  static void RefreshSafeArea();
  // The screen and safe-area figures, to the developer console's log.
  static void PrintSafeArea();
  // The height of the bottom banner's band, to the information log. (The
  // name is the one scenes and tools call it by.)
  static void BannerTEst();
  static const std::vector<SafeArea*>& safeAreas() { return safeAreas_; }

  // Applies the safe area when it changed since the last time.
  void Refresh();
  void ApplySafeArea(engine::Rect area);
  engine::Rect lastSafeArea() const { return lastSafeArea_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Settle();
  void CallBannerTEst() { BannerTEst(); }

  static inline std::vector<SafeArea*> safeAreas_;
  ui::RectTransform* panel_ = nullptr;
  engine::Rect lastSafeArea_;
};
