/*
 * Builds one text report of the live entities in four contexts. Take fills the caller's bytes from
 * Text, which runs AddContext once per context, pairing it with that context's own dump table. All
 * four calls append to the same string and share dump_, whose converters write entity references,
 * engine objects and rotations. Nothing here awaits, so the report is made in one go.
 */
#include "devtools/snapshot/ContextsSnapshot.h"

#include <algorithm>
#include <string_view>

#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "generated/ComponentDumps.h"
#include "generated/GameContext.h"
#include "generated/InputContext.h"
#include "generated/MetaContext.h"
#include "generated/QuestContext.h"
#include "platform/entities/Context.h"
#include "platform/entities/Entity.h"

// The converters are declared before dump_, so they are constructed before it and destroyed after
// it, and these pointers stay valid throughout its life. Keep that member order.
ContextsSnapshot::ContextsSnapshot() : dump_({&entities_, &objects_, &rotations_}) {}

void ContextsSnapshot::AddContext(std::string& text, const entities::Context& context,
                                  std::span<const ComponentDumpWrite> dumps, std::span<const int> leftOut) const {
  text += context.name();
  text += " Data: \n";
  const std::span<const std::string_view> names = context.contextInfo().componentNames;
  Json entities = Json::object();
  for (const entities::Entity* entity : context.GetEntities()) {
    const std::vector<int> indices = entity->GetComponentIndices();
    if (std::any_of(indices.begin(), indices.end(),
                    [&](int index) { return std::find(leftOut.begin(), leftOut.end(), index) != leftOut.end(); }))
      continue;
    Json components = Json::object();
    for (int index : indices) {
      const auto slot = static_cast<size_t>(index);
      // One component index selects both the name and the writer, so dumps must belong to this
      // context and follow the same slot order as componentNames.
      components[std::string(names[slot])] = dumps[slot](*entity->GetComponent(index), dump_);
    }
    entities[std::to_string(entity->creationIndex())] = std::move(components);
  }
  text += entities.dump();
  text += "\n\n--------\n\n";
}

std::string ContextsSnapshot::Text() const {
  const Contexts& contexts = Contexts::sharedInstance();
  std::string text;
  AddContext(text, contexts.game(), GameComponentDumps());
  AddContext(text, contexts.meta(), MetaComponentDumps());
  AddContext(text, contexts.input(), InputComponentDumps());
  AddContext(text, contexts.quest(), QuestComponentDumps());
  return text;
}

engine::Routine ContextsSnapshot::Take(std::vector<uint8_t>& bytes) {
  const std::string text = Text();
  bytes.assign(text.begin(), text.end());
  co_return;
}
