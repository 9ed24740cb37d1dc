/*
 * Turns values without a plain JSON form into dump output. The Entity and Object helpers pack
 * their argument into a DumpValue and pass it to Write, which hands it to a converter; the free
 * functions produce text or colour channels without one. Missing references come out as null.
 */
#include "ecs/support/ComponentDump.h"

#include <stdexcept>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/utils/TypeName.h"
#include "platform/cron/CronExpression.h"
#include "platform/engine/Math.h"

void DumpConverter::Read(const Json& json) const {
  (void)json;
  throw std::logic_error(kCannotRead);
}

Json ComponentDump::Write(const DumpValue& value) const {
  // Order matters when two converters accept the same kind: the earlier one wins and the later is
  // never asked.
  for (const DumpConverter* converter : converters_)
    if (converter->CanConvert(value.kind)) return converter->Write(value);
  return nullptr;
}

Json ComponentDump::Entity(int32_t creationIndex) const {
  // Zero is a valid creation index; any negative value counts as unset.
  if (creationIndex < 0) return nullptr;
  DumpValue value;
  value.kind = DumpKind::Entity;
  value.index = creationIndex;
  return Write(value);
}

Json ComponentDump::Object(const engine::Object* object) const {
  if (object == nullptr) return nullptr;
  DumpValue value;
  value.kind = DumpKind::Object;
  value.object = object;
  return Write(value);
}

Json ComponentDump::Object(const void* address, std::string_view typeName) const {
  if (address == nullptr) return nullptr;
  // Only the address and name are filled in. The object pointer stays null, which lets a converter
  // tell this form from the one above.
  DumpValue value;
  value.kind = DumpKind::Object;
  value.address = address;
  value.typeName = typeName;
  return Write(value);
}

Json DumpFunction(const std::shared_ptr<AbstractVelkScriptFunction>& function) {
  if (!function) return nullptr;
  // A call made in code has no text; its class name still tells what it is.
  if (function->SourceText().empty()) return function->ToString();
  return function->SourceText();
}

Json DumpNamedCall(bool held, std::string_view className) {
  if (!held) return nullptr;
  // The name is copied, so the JSON does not depend on the view's storage.
  return std::string(className);
}

Json DumpCron(const std::shared_ptr<cron::CronExpression>& cron) {
  if (!cron) return nullptr;
  return cron->text();
}

Json DumpColor(engine::Color color) { return Json{{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}}; }

Json DumpTypeText(const std::type_info& type) { return SimpleTypeName(type); }
