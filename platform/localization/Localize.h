#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"

// Shows the translation of one term on the text of its object, and again
// whenever the language changes. Listeners of LocalizeEvent run after the
// translation is found and before it is applied, and may replace it.
class Localize final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Localize)
  std::string term;
  engine::Event<> LocalizeEvent;

  // Sets the term and localizes.
  void SetTerm(const std::string& newTerm);
  // Localizes now; without `force`, only when the term or the language
  // changed since the last time. A term without translation leaves the text
  // as it is and is reported missing. False when nothing was applied.
  bool OnLocalize(bool force = false);

  // While LocalizeEvent runs: the text about to be applied.
  const std::string& MainTranslation() const { return mainTranslation_; }
  void SetMainTranslation(std::string text) { mainTranslation_ = std::move(text); }

  // Every enabled component, after a language change.
  static void LocalizeAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string mainTranslation_;
  std::string lastTerm_;
  std::string lastLanguage_;
};
