#include "services/engagement/privacy/GdprSettings.h"

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/JsonShown.h"

void GdprSettings::ReadFields(const Json& object) {
  Read(object, "menuTemplate", menuTemplate);
  Read(object, "privacyLink", privacyLink);
  Read(object, "termsOfServiceLink", termsOfServiceLink);
  auto it = object.find("initType");
  if (it == object.end()) return;
  // Names compare as strings: comparing the JSON with a literal builds a JSON
  // of it, where g++ 12 at -O3 warns of an out-of-bounds read that is not there.
  const std::string* name = it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  if (*it == 0 || (name != nullptr && *name == "CUSTOM_POPUP"))
    initType = GdprServiceInitType::CUSTOM_POPUP;
  else if (*it == 1 || (name != nullptr && *name == "NATIVE_OR_GOOGLE_CONSENT_POPUP"))
    initType = GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP;
  else
    Dbg::LogWarning("The Gdpr settings field \"initType\" is not a consent type: " + JsonShown(*it) +
                    "; it keeps its value");
}
