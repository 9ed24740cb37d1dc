"""The components lookups: each context's slots, and its tables of names, classes and JSON codecs in slot order."""

from ecsgenlib.cpp import new_header, new_source
from ecsgenlib.readers import emit_load_function, load_function_ref


def gen_lookup_header(model, ctx):
    o = new_header()
    o("#include <span>")
    o("#include <string_view>")
    o()
    o('#include "ecs/support/ComponentCodec.h"')
    o('#include "platform/entities/ComponentType.h"')
    o('#include "platform/entities/ContextInfo.h"')
    o()
    o("// The slots of the %s context's components, and its tables of names, classes" % ctx.name)
    o("// and JSON codecs in slot order.")
    o("struct %s {" % ctx.lookup)
    for i, c in enumerate(ctx.components):
        o("  static constexpr int %s = %d;" % (c.name, i))
    o()
    o("  static constexpr int TotalComponents = %d;" % len(ctx.components))
    o("  static std::span<const std::string_view> componentNames();")
    o("  static std::span<const entities::ComponentType> componentTypes();")
    o("  static std::span<const ComponentCodec> codecs();")
    o("  // The slot of a component name; -1 when the context has no such component.")
    o("  static int indexOf(std::string_view name);")
    o("  static entities::ContextInfo contextInfo();")
    o("};")
    o()
    o("// Marks the components of the %s context." % ctx.name)
    o("struct %sAttribute {" % ctx.name)
    o('  static constexpr std::string_view name = "%s";' % ctx.name)
    o("};")
    return o.text()


def codecs_file(ctx):
    """The context's JSON codecs live apart from its lookup, so that neither file of a large
    context compiles past the budget of one translation unit."""
    return ctx.lookup.replace("Lookup", "Codecs")


def gen_lookup_source(model, ctx):
    o = new_source()
    o('#include "generated/%s.h"' % ctx.lookup)
    o()
    o("#include <array>")
    o("#include <string>")
    o("#include <unordered_map>")
    o()
    headers = sorted({c.schema.header for c in ctx.components})
    for h in headers:
        o('#include "%s"' % h)
    o()
    # Named per context: a batch may compile two contexts' lookups together.
    local = "%sLocal" % ctx.lookup
    o("namespace {")
    o("namespace %s {" % local)
    o()
    n = len(ctx.components)
    o("constexpr std::array<std::string_view, %d> kNames = {" % n)
    for c in ctx.components:
        o('    "%s",' % c.name)
    o("};")
    o()
    o("const std::array<entities::ComponentType, %d> kTypes = {" % n)
    for c in ctx.components:
        kind = "Flag" if c.flag else "Data"
        o('    entities::ComponentType::%s<%s>("%s"),' % (kind, c.cls, c.cls))
    o("};")
    o()
    o("}  // namespace %s" % local)
    o("}  // namespace")
    o()
    o("std::span<const std::string_view> %s::componentNames() { return %s::kNames; }" % (ctx.lookup, local))
    o("std::span<const entities::ComponentType> %s::componentTypes() { return %s::kTypes; }" % (ctx.lookup, local))
    o()
    o("int %s::indexOf(std::string_view name) {" % ctx.lookup)
    o("  static const std::unordered_map<std::string_view, int> byName = [] {")
    o("    std::unordered_map<std::string_view, int> map;")
    o("    const auto& names = %s::kNames;" % local)
    o("    for (size_t i = 0; i < names.size(); ++i) map.emplace(names[i], static_cast<int>(i));")
    o("    return map;")
    o("  }();")
    o("  auto it = byName.find(name);")
    o("  return it == byName.end() ? -1 : it->second;")
    o("}")
    o()
    o("entities::ContextInfo %s::contextInfo() {" % ctx.lookup)
    o("  return entities::ContextInfo{\"%s\", %s::kNames, %s::kTypes};" % (ctx.name, local, local))
    o("}")
    return o.text()


def gen_codecs_source(model, ctx):
    o = new_source()
    o('#include "generated/%s.h"' % ctx.lookup)
    o()
    o("#include <array>")
    o()
    o('#include "framework/utils/Json.h"')
    headers = sorted({c.schema.header for c in ctx.components})
    for h in headers:
        o('#include "%s"' % h)
    o()
    local = "%sLocal" % codecs_file(ctx)
    o("namespace {")
    o("namespace %s {" % local)
    o()
    n = len(ctx.components)
    for c in ctx.components:
        if not c.listener_of:
            o("void Read%s(const Json& j, entities::IComponent& c) { JsonRead(j, static_cast<%s&>(c)); }" % (c.name, c.cls))
            o("Json Write%s(const entities::IComponent& c) { return JsonWrite(static_cast<const %s&>(c)); }" % (c.name, c.cls))
        emit_load_function(o, c)
    o()
    o("const std::array<ComponentCodec, %d> kCodecs = {{" % n)
    for c in ctx.components:
        readable = not c.listener_of
        o("    {%s, %s, %s, %s}," % (
            "&Read%s" % c.name if readable else "nullptr",
            "&Write%s" % c.name if readable else "nullptr",
            load_function_ref(c),
            "true" if ctx.name in c.saved else "false"))
    o("}};")
    o()
    o("}  // namespace %s" % local)
    o("}  // namespace")
    o()
    o("std::span<const ComponentCodec> %s::codecs() { return %s::kCodecs; }" % (ctx.lookup, local))
    return o.text()
