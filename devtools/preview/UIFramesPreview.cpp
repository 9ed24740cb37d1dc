/*
 * Puts base panels, the meta screen and a popup on display, with orders and a warehouse stock made
 * up from text fields. Start goes straight to ShowFrames when a UI manager exists; otherwise it
 * loads the UI scene in the background and continues from the completion callback. ShowFrames
 * calls MakeOrders before it sets any panel, so the entities are there when the frames appear.
 * Amounts is the parser behind both the orders and the stock.
 */
#include "devtools/preview/UIFramesPreview.h"

#include <charconv>
#include <sstream>
#include <utility>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/meta/MetaScreenModule.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<UIFramesPreview>& UIFramesPreview::Fields() {
  using T = UIFramesPreview;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("uiScene", &T::uiScene)
                                                 .Field("basePanels", &T::basePanels)
                                                 .Field("popupId", &T::popupId)
                                                 .Field("popupTitle", &T::popupTitle)
                                                 .Field("popupText", &T::popupText)
                                                 .Field("popupButtonText", &T::popupButtonText)
                                                 .Field("customerOrders", &T::customerOrders)
                                                 .Field("warehouse", &T::warehouse)
                                                 .Field("showMetaScreen", &T::showMetaScreen);
  return table;
}

void UIFramesPreview::Start() {
  if (UIManager::GetInstance()) {
    ShowFrames();
    return;
  }
  // The operation is kept in a member, so this object holds a share of it while the scene loads.
  loading_ = engine::Current().scenes().LoadAsync(uiScene, engine::LoadSceneMode::Additive);
  if (!loading_) {
    engine::Log::Error("The frames preview cannot open the scene " + uiScene);
    return;
  }
  // Loading can take several frames and this object may be gone by its end, so the callback tests
  // a Ref before calling back.
  engine::Ref<UIFramesPreview> self(this);
  loading_->completed = engine::Delegate<void(engine::AsyncOperation&)>::From([self](engine::AsyncOperation&) {
    if (self) self->ShowFrames();
  });
}

namespace {

// "a:1,b:2" as amounts by id; an entry that is not id:amount is logged and
// left out.
OrderedMap<std::string, int32_t> Amounts(const std::string& text) {
  OrderedMap<std::string, int32_t> amounts;
  std::istringstream entries(text);
  // Empty text gives no entries, and neither does a comma at the very end; an empty piece between
  // two commas is logged as malformed.
  for (std::string entry; std::getline(entries, entry, ',');) {
    const size_t colon = entry.find(':');
    int32_t amount = 0;
    // Without a colon, `first` is placed at the end of the entry, so the range to parse is empty
    // and the pointer stays within the string.
    const char* first = entry.data() + (colon == std::string::npos ? entry.size() : colon + 1);
    const char* last = entry.data() + entry.size();
    // from_chars takes no leading space or plus sign and stops at the first character that is no
    // digit. "wood:3" gives 3; "wood:3x" stops early, so `end != last` rejects it, and "wood: 3"
    // fails outright. A number too large for int32_t comes back as an error.
    const auto [end, error] = std::from_chars(first, last, amount);
    if (colon == 0 || colon == std::string::npos || error != std::errc() || end != last || first == last) {
      engine::Log::Error("The frames preview skips '" + entry + "': it is not id:amount");
      continue;
    }
    // Within one text a repeated id keeps its last amount: "a:1,a:2" gives 2.
    amounts[entry.substr(0, colon)] = amount;
  }
  return amounts;
}

}  // namespace

void UIFramesPreview::MakeOrders() {
  Contexts& contexts = Contexts::sharedInstance();
  // With both lists empty the warehouse is left alone. Orders without a stock still set an empty
  // one, replacing what was there.
  if (!warehouse.empty() || !customerOrders.empty()) {
    OrderedMap<std::string, int32_t> stock;
    // Across the list amounts add up, unlike within one text: the entries "wood:2" and "wood:3"
    // store 5.
    for (const std::string& entry : warehouse)
      for (const auto& [id, amount] : Amounts(entry)) stock[id] += amount;
    if (contexts.meta().hasWarehouse())
      contexts.meta().ReplaceWarehouse(std::move(stock));
    else
      contexts.meta().SetWarehouse(std::move(stock));
  }
  for (const std::string& requirements : customerOrders) {
    GameEntity* order = contexts.game().CreateEntity();
    order->AddOrder(Amounts(requirements));
    order->isCustomerOrder(true);
  }
}

void UIFramesPreview::ShowFrames() {
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  // Nothing is made or shown without the control module, and `shown_` stays false.
  if (!control) return;
  MakeOrders();
  PanelLayout layout;
  for (const std::string& id : basePanels) layout.insert_or_assign(id, nullptr);
  control->SetBasePanels(layout, true);
  if (showMetaScreen)
    if (auto* meta = UIManager::GetModule<MetaScreenModule>()) meta->Show(true, false);
  if (!popupId.empty()) {
    // Copied into locals so that the callback owns its texts and does not reach back into this
    // object when it runs.
    const std::string title = popupTitle;
    const std::string text = popupText;
    const std::string buttonText = popupButtonText;
    control->ShowPopup(popupId, [title, text, buttonText](PropertiesPtr properties) {
      // A record without a title shows its id.
      if (properties && !title.empty()) properties->Set("title", engine::FieldValue(title));
      // Empty texts are not set, which leaves the value the properties already carry.
      if (properties && !text.empty()) properties->Set("text", engine::FieldValue(text));
      if (properties && !buttonText.empty()) properties->Set("buttonText", engine::FieldValue(buttonText));
      return properties;
    });
  }
  shown_ = true;
}
