/*
 * Starts the UI kit's moving parts together: base panels, a progress bar, a toggle, currency
 * flights and a floating text. Awake seeds the draws and loads the configuration, and Start makes
 * sure the UI scene is loaded before calling Show. Show treats each part as optional, so a scene
 * that lacks one still displays the others. The bar reports back through Fill, which passes its
 * fraction on to an image.
 */
#include "devtools/preview/UIKitPreview.h"

#include <memory>

#include "core/config/ConfigManager.h"
#include "framework/utils/RandomUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Graphic.h"
#include "ui/animation/AnimatedToggle.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/progress/UIAnimatedProgressBar.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<UIKitPreview>& UIKitPreview::Fields() {
  using T = UIKitPreview;
  // Starts from the base view model's fields, so those stay reflected next to the ones added here.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("uiScene", &T::uiScene)
          .Field("seed", &T::seed)
          .Field("basePanels", &T::basePanels)
          .Field("dataFiles", &T::dataFiles)
          .Field("configuration", &T::configuration)
          .Field("currency", &T::currency)
          .Field("currencyAmount", &T::currencyAmount)
          .Field("floatingText", &T::floatingText)
          .Field("floatingTextViewportPosition", &T::floatingTextViewportPosition)
          .Field("limits", &T::limits)
          .Field("barValue", &T::barValue)
          .Field("barFill", &T::barFill)
          .Field("toggle", &T::toggle)
          .Field("toggleOn", &T::toggleOn);
  return table;
}

void UIKitPreview::Awake() {
  // Done before Show creates the flights, since a seed set later could not affect draws already
  // made. 0 counts as a seed; negative values do not.
  if (seed >= 0) RandomUtils::ChangeSeed(seed);
  // Before the previews under this object wake and look their ids up.
  LoadConfiguration();
}

void UIKitPreview::LoadConfiguration() {
  // The files come first and the inline records after them. A failure in either is logged and does
  // not stop the rest.
  for (const std::string& file : dataFiles)
    if (!ConfigManager::LoadJsonFile(file)) engine::Log::Error("The kit preview cannot load the data file " + file);
  if (!configuration.empty() && !ConfigManager::LoadJsonData(configuration))
    engine::Log::Error("The kit preview cannot read its configuration records");
}

void UIKitPreview::Start() {
  // Loaded at once, not in the background, so the flights start on this
  // frame: the UI manager sets its modules up as its scene loads.
  if (!UIManager::GetInstance() && !engine::Current().scenes().Load(uiScene, engine::LoadSceneMode::Additive)) {
    // `shown_` stays false on this path, so isShown() tells a preview that never opened from one
    // that did.
    engine::Log::Error("The kit preview cannot open the scene " + uiScene);
    return;
  }
  Show();
}

void UIKitPreview::Show() {
  if (UIControlModule* control = UIManager::GetModule<UIControlModule>()) {
    PanelLayout layout;
    for (const std::string& id : basePanels) layout.insert_or_assign(id, nullptr);
    control->SetBasePanels(layout, true);
  }
  if (auto* bar = gameObject()->GetComponentInChildren<UIAnimatedProgressBar>()) {
    // The listener is added before the value is set, so a change raised by SetValue already
    // reaches Fill and the image starts at the right amount.
    bar->OnValueChanged.AddListener({this, &UIKitPreview::Fill});
    bar->SetValue(barValue, false);
  }
  // The toggle is an optional reference; left unset, this step is passed over.
  if (AnimatedToggle* knob = toggle.get()) knob->SetValue(toggleOn);
  if (FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>()) {
    // Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the middle of the screen.
    FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2{0.5f, 0.5f}, currency, currencyAmount);
    auto text = std::make_shared<TextFlyingObjectData>();
    text->text = floatingText;
    // Start and end are the same point, so the two positions give the text no distance to travel.
    text->startViewportPosition = floatingTextViewportPosition;
    text->endViewportPosition = floatingTextViewportPosition;
    module->CreateFlyingObject(text);
  } else {
    // Only the flights and the text are lost here; the panels, bar and toggle above are already
    // set, and the preview still counts as shown.
    engine::Log::Error("The kit preview finds no flying-object module in the scene " + uiScene);
  }
  shown_ = true;
}

// Only the fraction matters to the image; the other two arguments are there to match the bar's
// event. Without an image the change is ignored.
void UIKitPreview::Fill(float, float, float fraction) {
  if (ui::Image* fill = barFill.get()) fill->SetFillAmount(fraction);
}
