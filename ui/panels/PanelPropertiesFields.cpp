/*
 * Describes the panel property types to the field system and edits the currency counters of a
 * popup's layout. Each Fields table starts from the fields of UIPanelProperties and adds its own;
 * the bit-valued fields also get a table of names. Both CurrencyPanelLayout functions go through
 * OwnCurrencyPanel, which gives the popup private copies before anything is written.
 */
#include <memory>

#include "ui/panels/CenterPanelProperties.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/panels/LevelBottomPanelProperties.h"
#include "ui/popups/UIPopupProperties.h"

namespace {

constexpr const char* kCurrencyPanel = "currency_panel";

// The layout's currency-panel record, made the popup's own first.
CurrencyPanelProperties* OwnCurrencyPanel(UIPopupProperties& popup) {
  if (!popup.panelData) return nullptr;
  // This copies the list, but its entries still point to the shared property records, hence the
  // second copy below.
  auto copy = std::make_shared<PopupPanelData>(*popup.panelData);
  for (OverriddenPanelData& entry : copy->panels) {
    if (entry.id != kCurrencyPanel || !entry.properties) continue;
    auto* typed = dynamic_cast<CurrencyPanelProperties*>(entry.properties.get());
    // An entry with the right id but another properties type ends the search, and the popup keeps
    // its shared layout.
    if (!typed) return nullptr;
    auto own = std::make_shared<CurrencyPanelProperties>(*typed);
    entry.properties = own;
    // Assigned only once the record is replaced, so a failed search leaves the popup untouched.
    popup.panelData = copy;
    // The raw pointer stays valid because the popup's layout now owns the record; the next call
    // copies again and replaces it.
    return own.get();
  }
  return nullptr;
}

}  // namespace

const engine::EnumInfo& CurrencyNames() {
  // These numbers repeat the Currency enum by hand, so a new counter must be added in both places.
  static const engine::EnumInfo info{"Currency",
                                     {{"Energy", 1},
                                      {"Gold", 2},
                                      {"Diamond", 4},
                                      {"Level", 8},
                                      {"EventName", 16},
                                      {"Dollar", 32},
                                      {"MagicalKey", 64},
                                      {"Fireball", 128},
                                      {"Star", 256}},
                                     true};
  return info;
}

const engine::FieldTable<CurrencyPanelProperties>& CurrencyPanelProperties::Fields() {
  using T = CurrencyPanelProperties;
  // Built once, on the first call, and shared by all later ones.
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPanelProperties::Fields());
    t.Field("currencies", &T::currencies, &CurrencyNames())
        .Field("isButtonsInteractable", &T::isButtonsInteractable)
        .Field("isDiscordButtonAvailable", &T::isDiscordButtonAvailable)
        .Field("isSettingsButtonAvailable", &T::isSettingsButtonAvailable)
        .Field("isInviteButtonAvailable", &T::isInviteButtonAvailable)
        .Field("isBurgerSettings", &T::isBurgerSettings);
    return t;
  }();
  return table;
}

const engine::FieldTable<CenterPanelProperties>& CenterPanelProperties::Fields() {
  using T = CenterPanelProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPanelProperties::Fields());
    t.Field("showShop", &T::showShop)
        .Field("showGoldenTV", &T::showGoldenTV)
        .Field("showHeroBot", &T::showHeroBot)
        .Field("showDungeon", &T::showDungeon)
        .Field("offset", &T::offset);
    return t;
  }();
  return table;
}

const engine::EnumInfo& LevelBottomPanelButtonsNames() {
  // Kept in step with the Buttons enum by hand, including the gap at 128. The default of 127 is
  // the sum of the first seven entries, Boosters to Production.
  static const engine::EnumInfo info{"Buttons",
                                     {{"Boosters", 1},
                                      {"Upgrades", 2},
                                      {"HeroUpgrades", 4},
                                      {"Bar", 8},
                                      {"Gear", 16},
                                      {"Backpack", 32},
                                      {"Production", 64},
                                      {"Workers", 256},
                                      {"Map", 512},
                                      {"LeaveWorld", 1024}},
                                     true};
  return info;
}

const engine::FieldTable<LevelBottomPanelProperties>& LevelBottomPanelProperties::Fields() {
  using T = LevelBottomPanelProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPanelProperties::Fields());
    t.Field("buttons", &T::buttons, &LevelBottomPanelButtonsNames());
    return t;
  }();
  return table;
}

namespace CurrencyPanelLayout {

bool SetCurrencies(UIPopupProperties& popup, Currency currencies) {
  CurrencyPanelProperties* panel = OwnCurrencyPanel(popup);
  // Replaces the whole set, whereas SetCurrencyFlag changes only the bits it is given.
  if (panel) panel->currencies = currencies;
  return panel != nullptr;
}

bool SetCurrencyFlag(UIPopupProperties& popup, Currency flag, bool on) {
  CurrencyPanelProperties* panel = OwnCurrencyPanel(popup);
  if (!panel) return false;
  const auto bits = static_cast<int32_t>(panel->currencies);
  const auto bit = static_cast<int32_t>(flag);
  // From the default 7 (Energy, Gold, Diamond), adding Star gives 7 | 256 = 263 and removing Gold
  // gives 7 & ~2 = 5. Adding a set bit or removing a clear one changes nothing.
  panel->currencies = static_cast<Currency>(on ? (bits | bit) : (bits & ~bit));
  return true;
}

}  // namespace CurrencyPanelLayout
