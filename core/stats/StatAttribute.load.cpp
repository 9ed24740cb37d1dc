/*
 * Reads and writes a stat key as plain JSON text.
 */
#include "core/stats/StatAttribute.h"

#include "framework/utils/Json.h"

void JsonRead(const Json& j, StatAttribute& out) { out.id = j.get<std::string>(); }

Json JsonWrite(const StatAttribute& v) { return Json(v.id); }
