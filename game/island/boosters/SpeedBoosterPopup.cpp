/*
 * Fills the popup's two texts from the speed booster's configuration when it appears, and turns an
 * activation into a boost on the game context. The popup keeps no boost state of its own: the
 * remaining time lives in the SpeedBooster component, which the timer system counts down and the
 * buff system follows. Appearing, activating and closing each report a booster event under the
 * same "speed_booster" name.
 */
#include "game/island/boosters/SpeedBoosterPopup.h"

#include <algorithm>
#include <sstream>

#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"

const engine::FieldTable<SpeedBoosterPopup>& SpeedBoosterPopup::Fields() {
  using T = SpeedBoosterPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property<const std::string&>("BoosterTime", &T::BoosterTime)
                                                 .Property<const std::string&>("BoosterAmount", &T::BoosterAmount)
                                                 .Method("ActivateBooster", &T::ActivateBooster)
                                                 .Method("ClosePopup", &T::ClosePopup);
  return table;
}

std::string SpeedBoosterPopup::FormatAmount(float speedMultiplier) {
  std::ostringstream text;
  // The classic locale keeps the decimal point a dot whatever the global locale is, so 1.125 reads
  // "+12.5%".
  text.imbue(std::locale::classic());
  // The stream's default of six significant digits rounds away float noise: 1.2f comes to about
  // 20.000005 and prints as "+20%".
  text << "+" << (speedMultiplier - 1) * 100 << "%";
  return text.str();
}

void SpeedBoosterPopup::StartBoost(GameContext& game, double duration) {
  // With a whole boost of 60, a booster with 40 left goes back to 60 and one with 90 left stays at
  // 90.
  if (GameEntity* booster = game.speedBoosterEntity())
    booster->ReplaceSpeedBooster(std::max(booster->speedBooster().remainingTime, duration));
  else
    game.SetSpeedBooster(duration);
}

void SpeedBoosterPopup::OnBeforeAppear() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  // Without a configuration the texts keep their last values, empty at first, and the bindings are
  // still notified.
  if (config.hasSpeedBoosterConfig()) {
    boosterTime_ = BoosterOverlay::FormatTimeChars(config.speedBoosterConfig().duration, false, 4);
    boosterAmount_ = FormatAmount(config.speedBoosterConfig().speedMultiplier);
  }
  OnPropertyChanged("BoosterTime");
  OnPropertyChanged("BoosterAmount");
  BoosterExtensions::SendBoosterEvent("speed_booster", "visible");
}

void SpeedBoosterPopup::ActivateBooster() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (config.hasSpeedBoosterConfig())
    StartBoost(Contexts::sharedInstance().game(), config.speedBoosterConfig().duration);
  // The event is sent and the popup closes even when no configuration allowed a boost to start.
  BoosterExtensions::SendBoosterEvent("speed_booster", "activated");
  Close();
}

void SpeedBoosterPopup::ClosePopup() {
  BoosterExtensions::SendBoosterEvent("speed_booster", "close");
  Close();
}
