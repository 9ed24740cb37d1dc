#include "services/engagement/privacy/GdprSettings.h"

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"

void GdprSettings::ReadFields(const Json& object) {
  Read(object, "privacyLink", privacyLink);
  Read(object, "termsOfServiceLink", termsOfServiceLink);
  auto it = object.find("initType");
  if (it == object.end()) return;
  if (*it == 0 || *it == "CUSTOM_POPUP")
    initType = GdprServiceInitType::CUSTOM_POPUP;
  else if (*it == 1 || *it == "NATIVE_OR_GOOGLE_CONSENT_POPUP")
    initType = GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP;
  else
    Dbg::LogWarning("The Gdpr settings field \"initType\" is not a consent type: " + it->dump() +
                    "; it keeps its value");
}
