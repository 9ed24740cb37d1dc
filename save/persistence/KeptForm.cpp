/*
 * Leaves valid UTF-8 as it is and wraps other bytes as Base64 in JSON: the single byte 0xFF
 * becomes {"base64":"/w=="}.
 */
#include "save/persistence/KeptForm.h"

#include "framework/utils/Base64.h"
#include "framework/utils/Json.h"
#include "framework/utils/Utf8.h"

std::string KeptForm(std::string_view bytes) {
  if (!FirstInvalidUtf8(bytes)) return std::string(bytes);
  return Json{{"base64", Base64Encode(bytes)}}.dump();
}
