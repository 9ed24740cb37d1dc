"""The dump form: every public field of every component of the dumped contexts, runtime fields included, for the
snapshot tool's contexts dump. Entities, engine objects, functions and cron expressions, which the saves never hold,
are written in forms of their own; the save's codecs are left as they are."""

from ecsgenlib.common import flat
from ecsgenlib.cpp import cpp_string, new_header, new_source

# The contexts the snapshot tool dumps, in its order.
DUMPED = ("Game", "Meta", "Input", "Quest")


def dumped_contexts(model):
    return [ctx for ctx in model.context_list() if ctx.name in DUMPED]


def dumps_file(ctx):
    return ctx.lookup.replace("Lookup", "Dumps")


def dumps_function(ctx):
    return "%sComponentDumps" % ctx.name


def gen_dumps_header(model):
    o = new_header()
    o("#include <span>")
    o()
    o('#include "ecs/support/ComponentDump.h"')
    o()
    o("// Each context's dump writers in slot order; every slot has one.")
    for ctx in dumped_contexts(model):
        o("std::span<const ComponentDumpWrite> %s();" % dumps_function(ctx))
    return o.text()


def record_name(decl):
    return "DumpRecord_" + flat(decl.name)


def expr(t, v, depth=0):
    """The C++ expression that dumps the value `v` of type `t`; nested lambdas name their element by depth."""
    k = t.kind
    e = "e%d" % depth

    def each(inner, param="const auto& "):
        return "[&](%s%s) { return %s; }" % (param, e, expr(inner, e, depth + 1))

    if k in ("array", "list", "set"):
        return "DumpList(%s, %s)" % (v, each(t.args[0]))
    if k == "map":
        return "DumpMap(%s, %s)" % (v, each(t.args[1]))
    if k == "optional":
        return "DumpOptional(%s, %s)" % (v, each(t.args[0]))
    if k == "shared":
        return "DumpShared(%s, %s)" % (v, each(t.args[0]))
    if k == "pair":
        return "Json::array({%s, %s})" % (expr(t.args[0], v + ".first", depth), expr(t.args[1], v + ".second", depth))
    if k == "function":
        if t.name:
            return "DumpNamedCall(%s != nullptr, %s)" % (v, cpp_string(t.name))
        return "DumpFunction(%s)" % v
    if k == "cron":
        return "DumpCron(%s)" % v
    if k == "entity":
        return "dump.Entity(%s.creationIndex())" % v
    if k == "object":
        return "dump.Object(static_cast<const void*>(%s.get()), %s)" % (v, cpp_string(t.name))
    if k == "listeners":
        return "DumpList(%s, [&](const auto* %s) { return dump.Object(dynamic_cast<const engine::Object*>(%s)); })" % (
            v, e, e)
    if k == "record":
        return "%s(%s, dump)" % (record_name(t.decl), v)
    if k == "external":
        return "DumpExternal(%s)" % v
    return "JsonWrite(%s)" % v


def reachable_records(components):
    """The records the components hold, each after the records it holds by value or inside."""
    order, seen = [], set()

    def visit_type(t):
        for node in t.walk():
            if node.kind == "record":
                visit(node.decl)

    def visit(r):
        if r.name in seen:
            return
        seen.add(r.name)
        for f in r.fields:
            if f.public:
                visit_type(f.type)
        order.append(r)

    for c in components:
        for f in c.fields:
            if f.public:
                visit_type(f.type)
    return order


def emit_fields(o, fields):
    public = [f for f in fields if f.public]
    o("  Json j = Json::object();")
    o("  (void)dump;")
    if not public:
        o("  (void)value;")
    for f in public:
        o("  j[%s] = %s;" % (cpp_string(f.name), expr(f.type, "value." + f.member)))
    o("  return j;")


def gen_dumps_source(model, ctx):
    o = new_source()
    o('#include "generated/ComponentDumps.h"')
    o()
    o("#include <array>")
    o()
    o('#include "ecs/support/JsonCodec.h"')
    o('#include "framework/utils/Json.h"')
    o('#include "generated/%s.h"' % ctx.lookup)
    o('#include "platform/engine/Object.h"')
    o('#include "platform/entities/IComponent.h"')
    headers = sorted({c.schema.header for c in ctx.components})
    records = reachable_records(ctx.components)
    headers = sorted(set(headers) | {r.schema.header for r in records})
    for h in headers:
        o('#include "%s"' % h)
    o()
    local = "%sLocal" % dumps_file(ctx)
    o("namespace {")
    o("namespace %s {" % local)
    o()
    for r in records:
        o("Json %s(const %s& value, const ComponentDump& dump);" % (record_name(r), flat(r.name)))
    if records:
        o()
    for r in records:
        o("Json %s(const %s& value, const ComponentDump& dump) {" % (record_name(r), flat(r.name)))
        emit_fields(o, r.fields)
        o("}")
        o()
    for c in ctx.components:
        o("Json Dump%s(const entities::IComponent& component, const ComponentDump& dump) {" % c.name)
        o("  const auto& value = static_cast<const %s&>(component);" % c.cls)
        emit_fields(o, c.fields)
        o("}")
        o()
    o("const std::array<ComponentDumpWrite, %d> kDumps = {{" % len(ctx.components))
    for c in ctx.components:
        o("    &Dump%s," % c.name)
    o("}};")
    o()
    o("}  // namespace %s" % local)
    o("}  // namespace")
    o()
    o("std::span<const ComponentDumpWrite> %s() { return %s::kDumps; }" % (dumps_function(ctx), local))
    return o.text()
