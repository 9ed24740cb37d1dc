/*
 * Applies translations to text components and keeps a list of the enabled ones, so that a language
 * change can reach them all. Enabling a component registers it and localizes at once, which also
 * catches up on a language changed while it was disabled.
 */
#include "platform/localization/Localize.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/ui/Text.h"

namespace {

std::vector<engine::Ref<Localize>>& Live() {
  static std::vector<engine::Ref<Localize>> live;
  return live;
}

}  // namespace

const engine::FieldTable<Localize>& Localize::Fields() {
  static const engine::FieldTable<Localize> table = engine::FieldTable<Localize>()
                                                        .Field("term", &Localize::term)
                                                        .Event("LocalizeEvent", &Localize::LocalizeEvent)
                                                        .Method("SetTerm", &Localize::SetTerm);
  return table;
}

void Localize::SetTerm(const std::string& newTerm) {
  term = newTerm;
  OnLocalize();
}

bool Localize::OnLocalize(bool force) {
  const std::string& language = LocalizationPackage::CurrentLanguage();
  // Recorded before the lookup, so a term without translation is not tried again until term or
  // language changes, or `force` is set.
  if (!force && term == lastTerm_ && language == lastLanguage_) return false;
  lastTerm_ = term;
  lastLanguage_ = language;
  std::string translation;
  if (term.empty()) return false;
  if (!LocalizationPackage::TryGetTranslation(term, translation)) {
    LocalizationPackage::ReportMissingTerm(term);  // the text keeps what it had, often the term itself
    return false;
  }
  // Must be set before the event, as listeners read and may replace it.
  mainTranslation_ = std::move(translation);
  const engine::Ref<Localize> self(this);
  LocalizeEvent.Invoke();
  if (!self) return false;  // a listener destroyed it
  if (auto* text = gameObject()->GetComponent<ui::Text>()) text->SetText(mainTranslation_);
  return true;
}

void Localize::LocalizeAll() {
  // Iterates over a copy because listeners may enable or disable components, which changes the
  // list.
  const std::vector<engine::Ref<Localize>> live = Live();
  for (const engine::Ref<Localize>& localize : live)
    if (Localize* l = localize.get()) l->OnLocalize();
}

void Localize::OnEnable() {
  Live().push_back(this);
  OnLocalize();
}

void Localize::OnDisable() {
  auto& live = Live();
  // References to destroyed components are swept out along with this one.
  std::erase_if(live, [this](const engine::Ref<Localize>& l) { return !l || l.get() == this; });
}
