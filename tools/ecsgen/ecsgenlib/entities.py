"""The entity classes: the shared-component interfaces, each context's entity header and the accessors' definitions."""

from ecsgenlib.cpp import COMMON_TYPE_INCLUDES, assign, include_all, new_header, params, type_decls


def slot_ref(ctx, c):
    return "%s::%s" % (ctx.lookup, c.name)


def emit_entity_accessors(o, c, ctx):
    E = ctx.entity
    idx = slot_ref(ctx, c)
    o("// %s on %s" % (c.name, E))
    if c.flag:
        o("bool %s::is%s() const { return HasComponent(%s); }" % (E, c.name, idx))
        o()
        o("void %s::is%s(bool value) {" % (E, c.name))
        o("  if (value == HasComponent(%s)) return;" % idx)
        o("  if (value)")
        o("    AddComponent(%s, CreateComponent(%s));" % (idx, idx))
        o("  else")
        o("    RemoveComponent(%s);" % idx)
        o("}")
        o()
        return
    pf = c.public_fields
    o("%s& %s::%s() const { return static_cast<%s&>(*GetComponent(%s)); }" % (c.cls, E, c.getter, c.cls, idx))
    o()
    o("bool %s::has%s() const { return HasComponent(%s); }" % (E, c.name, idx))
    o()
    for verb in ("Add", "Replace"):
        o("void %s::%s%s(%s) {" % (E, verb, c.name, params(pf)))
        o("  auto* component = static_cast<%s*>(CreateComponent(%s));" % (c.cls, idx))
        for line in assign(pf, "component"):
            o(line)
        o("  %sComponent(%s, component);" % (verb, idx))
        o("}")
        o()
    o("void %s::Remove%s() { RemoveComponent(%s); }" % (E, c.name, idx))
    o()
    if c.listener_of:
        iface = c.listener_of.interface
        # The new list goes into a spare instance, which keeps the room of its
        # last list, so adding and removing listeners allocates nothing once
        # the lists have grown.
        o("void %s::Add%s(%s* value) {" % (E, c.name, iface))
        o("  auto* component = static_cast<%s*>(CreateComponent(%s));" % (c.cls, idx))
        o("  component->value.clear();")
        o("  if (has%s()) component->value.assign(%s().value.begin(), %s().value.end());" % (c.name, c.getter, c.getter))
        o("  component->value.push_back(value);")
        o("  ReplaceComponent(%s, component);" % idx)
        o("}")
        o()
        o("void %s::Remove%s(%s* value, bool removeComponentWhenEmpty) {" % (E, c.name, iface))
        o("  const auto& current = %s().value;" % c.getter)
        o("  const auto found = std::find(current.begin(), current.end(), value);")
        o("  if (removeComponentWhenEmpty && current.size() == (found == current.end() ? 0u : 1u)) {")
        o("    Remove%s();" % c.name)
        o("    return;")
        o("  }")
        o("  auto* component = static_cast<%s*>(CreateComponent(%s));" % (c.cls, idx))
        o("  component->value.assign(current.begin(), found);")
        o("  if (found != current.end()) component->value.insert(component->value.end(), std::next(found), current.end());")
        o("  ReplaceComponent(%s, component);" % idx)
        o("}")
        o()


def shared_components(model):
    return [c for c in model.components if len(c.contexts) > 1]


def interface_of(c):
    return "I%sEntity" % c.name


def interface_decls(c, pure):
    suffix = " = 0;" if pure else " override;"
    v = "virtual " if pure else ""
    if c.flag:
        return ["%sbool is%s() const%s" % (v, c.name, suffix), "%svoid is%s(bool value)%s" % (v, c.name, suffix)]
    pf = c.public_fields
    return [
        "%s%s& %s() const%s" % (v, c.cls, c.getter, suffix),
        "%sbool has%s() const%s" % (v, c.name, suffix),
        "%svoid Add%s(%s)%s" % (v, c.name, params(pf), suffix),
        "%svoid Replace%s(%s)%s" % (v, c.name, params(pf), suffix),
        "%svoid Remove%s()%s" % (v, c.name, suffix),
    ]


def gen_shared_interfaces(model):
    o = new_header()
    include_all(o, COMMON_TYPE_INCLUDES)
    o()
    shared = sorted(shared_components(model), key=lambda c: interface_of(c))
    for line in type_decls([f.type for c in shared for f in c.fields]):
        o(line)
    for c in shared:
        o("struct %s;" % c.cls)
    o()
    for c in shared:
        o("// Accessors of %s for every entity class whose context declares it." % c.name)
        o("class %s {" % interface_of(c))
        o(" public:")
        o("  virtual ~%s() = default;" % interface_of(c))
        for line in interface_decls(c, True):
            o("  " + line)
        o("};")
        o()
    return o.text()


def gen_entity_header(model, ctx):
    o = new_header()
    include_all(o, COMMON_TYPE_INCLUDES)
    o('#include "generated/SharedEntityInterfaces.h"')
    o('#include "platform/entities/Entity.h"')
    o()
    types = [f.type for c in ctx.components for f in c.fields]
    for line in type_decls(types):
        o(line)
    for c in ctx.components:
        o("struct %s;" % c.cls)
    o()
    shared = sorted([c for c in ctx.components if len(c.contexts) > 1], key=interface_of)
    bases = ["public entities::Entity"] + ["public %s" % interface_of(c) for c in shared]
    o("class %s final : %s {" % (ctx.entity, ", ".join(bases)))
    o(" public:")
    for c in shared:
        o("  // %s" % interface_of(c))
        for line in interface_decls(c, False):
            o("  " + line)
    for c in ctx.components:
        if len(c.contexts) > 1:
            continue
        o("  // %s" % c.name)
        for line in interface_decls(c, True):
            o("  " + line.replace("virtual ", "").replace(" = 0;", ";"))
        if c.listener_of:
            iface = c.listener_of.interface
            o("  void Add%s(%s* value);" % (c.name, iface))
            o("  void Remove%s(%s* value, bool removeComponentWhenEmpty = true);" % (c.name, iface))
    o("};")
    return o.text()
