/*
 * Asks a question with two buttons and runs the caller's actions around the closing of the popup.
 * The texts and the four actions travel in the popup's properties; each button picks its own pair
 * and hands it to Answer, which does the rest.
 */
#include "screens/popups/ConfirmationPopup.h"

#include <utility>

#include "ui/registry/UIViews.h"

// These instantiations are the counterpart of the extern declarations in the header; without them,
// code using the base classes would not link.
template class UIFrame<ConfirmationPopupProperties>;
template class UIPopup<ConfirmationPopupProperties>;

const engine::FieldTable<ConfirmationPopup>& ConfirmationPopup::Fields() {
  using T = ConfirmationPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<ConfirmationPopupProperties>::Fields())
                                                 .Method("OnBtn1Click", &T::OnBtn1Click)
                                                 .Method("OnBtn2Click", &T::OnBtn2Click);
  return table;
}

void ConfirmationPopup::ShowConfirmationPopup(const std::string& title, const std::string& text,
                                              const std::string& button1Text, const std::string& button2Text,
                                              Action onButton1ClickBeforeClose, Action onButton1ClickAfterClose,
                                              Action onButton2ClickBeforeClose, Action onButton2ClickAfterClose) {
  // Everything is captured by reference and the actions are moved out, so the lambda has to run
  // once, before Show returns.
  UIViews::Popup::Confirmation.Show([&](ConfirmationPopupProperties& p) {
    p.Title = title;
    p.Text = text;
    p.Button1Text = button1Text;
    p.Button2Text = button2Text;
    p.OnButton1ClickBeforeClose = std::move(onButton1ClickBeforeClose);
    p.OnButton1ClickAfterClose = std::move(onButton1ClickAfterClose);
    p.OnButton2ClickBeforeClose = std::move(onButton2ClickBeforeClose);
    p.OnButton2ClickAfterClose = std::move(onButton2ClickAfterClose);
  });
}

void ConfirmationPopup::OnBtn1Click() {
  // Without properties the click does nothing, and the popup stays open.
  if (properties) Answer(properties->OnButton1ClickBeforeClose, properties->OnButton1ClickAfterClose);
}

void ConfirmationPopup::OnBtn2Click() {
  if (properties) Answer(properties->OnButton2ClickBeforeClose, properties->OnButton2ClickAfterClose);
}

void ConfirmationPopup::Answer(const Action& beforeClose, const Action& afterClose) {
  // Copies: an action may show this popup again with other properties.
  const Action before = beforeClose;
  const Action after = afterClose;
  // Either action may be empty, for a button that only closes. The test is needed because calling
  // an empty std::function throws.
  if (before) before();
  // Closing comes between the two, so the second action can open another popup after this one has
  // been told to close.
  Close();
  if (after) after();
}
