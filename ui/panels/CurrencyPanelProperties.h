#pragma once

#include <cstdint>

#include "ui/panels/UIPanelProperties.h"

class UIPopupProperties;

// The counters of the currency panel, as bits.
enum class Currency : int32_t {
  Energy = 1,
  Gold = 2,
  Diamond = 4,
  Level = 8,
  EventName = 16,
  Dollar = 32,
  MagicalKey = 64,
  Fireball = 128,
  // The chapter screen's stars, which pay its tasks.
  Star = 256,
};
const engine::EnumInfo& CurrencyNames();
constexpr Currency operator|(Currency a, Currency b) {
  return static_cast<Currency>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// What the currency panel is shown with: which counters and which buttons.
class CurrencyPanelProperties : public UIPanelProperties {
  UI_PROPERTIES(CurrencyPanelProperties)
  Currency currencies = Currency::Energy | Currency::Gold | Currency::Diamond;
  bool isButtonsInteractable = true;
  bool isDiscordButtonAvailable = true;
  bool isSettingsButtonAvailable = true;
  bool isInviteButtonAvailable = false;
  bool isBurgerSettings = false;
};

namespace CurrencyPanelLayout {

// Sets the counters of the currency-panel entry of a popup's panel layout.
// The layout is shared with the popup's defaults, so it is copied first and
// the defaults keep theirs. False when the layout has no such entry.
bool SetCurrencies(UIPopupProperties& popup, Currency currencies);
// Adds or removes counters the same way; the other entries stay.
bool SetCurrencyFlag(UIPopupProperties& popup, Currency flag, bool on);

}  // namespace CurrencyPanelLayout
