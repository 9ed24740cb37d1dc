"""The contexts: each context's class, and the accessors of its unique components with their failure messages."""

from ecsgenlib.cpp import COMMON_TYPE_INCLUDES, include_all, moved_args, new_header, new_source, params, type_decls


def gen_context_header(model, ctx):
    o = new_header()
    include_all(o, COMMON_TYPE_INCLUDES)
    o('#include "generated/%s.h"' % ctx.entity)
    o('#include "platform/entities/Context.h"')
    o()
    uniques = [c for c in ctx.components if ctx.name in c.unique]
    for line in type_decls([f.type for c in uniques for f in c.fields]):
        o(line)
    for c in uniques:
        o("struct %s;" % c.cls)
    o()
    o("class %s final : public entities::Context {" % ctx.context)
    o(" public:")
    o("  %s();" % ctx.context)
    o("  %s* CreateEntity() { return static_cast<%s*>(entities::Context::CreateEntity()); }" % (ctx.entity, ctx.entity))
    for c in uniques:
        o()
        o("  // %s" % c.name)
        o("  %s* %sEntity() const;" % (ctx.entity, c.getter))
        if c.flag:
            o("  bool is%s() const;" % c.name)
            o("  void is%s(bool value);" % c.name)
        else:
            pf = c.public_fields
            o("  %s& %s() const;" % (c.cls, c.getter))
            o("  bool has%s() const;" % c.name)
            o("  %s* Set%s(%s);" % (ctx.entity, c.name, params(pf)))
            o("  void Replace%s(%s);" % (c.name, params(pf)))
            o("  void Remove%s();" % c.name)
    o("};")
    return o.text()


def gen_context_source(model, ctx):
    o = new_source()
    o('#include "generated/%s.h"' % ctx.context)
    o('#include "generated/%s.h"' % ctx.lookup)
    o()
    o("%s::%s()" % (ctx.context, ctx.context))
    o("    : entities::Context(%s::TotalComponents, 0, %s::contextInfo(), &entities::MakeEntity<%s>) {}" % (
        ctx.lookup, ctx.lookup, ctx.entity))
    return o.text()


def emit_unique_accessors(o, c, ctx):
    C = ctx.context
    E = ctx.entity
    slot = "%s::%s" % (ctx.lookup, c.name)
    o("// %s, unique in %s" % (c.name, C))
    o("%s* %s::%sEntity() const {" % (E, C, c.getter))
    o("  return const_cast<%s*>(this)->GetSlotGroup(%s).GetSingleEntity<%s>();" % (C, slot, E))
    o("}")
    o()
    missing = 'throw entities::FrameworkException("%s has no entity with %s!", "You should check if the context has a %sEntity first.")' % (ctx.name, c.cls, c.getter)
    if c.flag:
        o("bool %s::is%s() const { return %sEntity() != nullptr; }" % (C, c.name, c.getter))
        o()
        o("void %s::is%s(bool value) {" % (C, c.name))
        o("  %s* entity = %sEntity();" % (E, c.getter))
        o("  if (value == (entity != nullptr)) return;")
        o("  if (value)")
        o("    CreateEntity()->is%s(true);" % c.name)
        o("  else")
        o("    entity->Destroy();")
        o("}")
        o()
        return
    pf = c.public_fields
    o("%s& %s::%s() const {" % (c.cls, C, c.getter))
    o("  %s* entity = %sEntity();" % (E, c.getter))
    o("  if (!entity) %s;" % missing)
    o("  return entity->%s();" % c.getter)
    o("}")
    o()
    o("bool %s::has%s() const { return %sEntity() != nullptr; }" % (C, c.name, c.getter))
    o()
    o("%s* %s::Set%s(%s) {" % (E, C, c.name, params(pf)))
    o("  if (has%s()) {" % c.name)
    msg = "Could not set %s!\\n%s already has an entity with %s!" % (c.name, ctx.name, c.cls)
    hint = "You should check if the context already has a %sEntity before setting it or use context.Replace%s()." % (c.getter, c.name)
    o('    throw entities::FrameworkException("%s", "%s");' % (msg, hint))
    o("  }")
    o("  %s* entity = CreateEntity();" % E)
    o("  entity->Add%s(%s);" % (c.name, moved_args(pf)))
    o("  return entity;")
    o("}")
    o()
    o("void %s::Replace%s(%s) {" % (C, c.name, params(pf)))
    o("  if (%s* entity = %sEntity())" % (E, c.getter))
    o("    entity->Replace%s(%s);" % (c.name, moved_args(pf)))
    o("  else")
    o("    Set%s(%s);" % (c.name, moved_args(pf)))
    o("}")
    o()
    o("void %s::Remove%s() {" % (C, c.name))
    o("  %s* entity = %sEntity();" % (E, c.getter))
    o("  if (!entity) %s;" % missing)
    o("  entity->Destroy();")
    o("}")
    o()
