"""Cleanup: the end-of-frame systems that destroy entities or remove a component, and each context's group of them."""

from ecsgenlib import groups
from ecsgenlib.common import lower_first


def cleanup_name(c, cl):
    verb = {"destroy": "Destroy", "remove": "Remove"}[cl["action"]]
    return "%s%s%sSystem" % (verb, c.name, cl["context"])


def emit_cleanup_system_declaration(o, model, c, cl):
    ctx = model.contexts[cl["context"]]
    name = cleanup_name(c, cl)
    o()
    o("class %s;" % ctx.entity)
    o("class %s final : public entities::ICleanupSystem {" % name)
    o(" public:")
    o("  explicit %s(Contexts& contexts);" % name)
    o("  void Cleanup() override;")
    o()
    o(" private:")
    o("  entities::Group* _group;")
    o("  std::vector<%s*> _buffer;" % ctx.entity)
    o("};")


def emit_cleanup_system_definition(o, model, c, cl):
    ctx = model.contexts[cl["context"]]
    name = cleanup_name(c, cl)
    o("%s::%s(Contexts& contexts) {" % (name, name))
    o("  _group = &contexts.%s().GetGroup(%s::%s());" % (lower_first(ctx.name), ctx.matcher, c.name))
    o("  SetCleansGroup(*_group);")
    o("}")
    o()
    o("void %s::Cleanup() {" % name)
    o("  for (%s* entity : _group->GetEntities(_buffer)) {" % ctx.entity)
    if cl["action"] == "destroy":
        o("    entity->Destroy();")
    elif c.flag:
        o("    entity->is%s(false);" % c.name)
    else:
        o("    entity->Remove%s();" % c.name)
    o("  }")
    o("}")
    o()


def group_class(ctx):
    return ctx.name + "CleanupSystems"


def gen_cleanup_group_header(model, ctx):
    return groups.group_header(group_class(ctx),
                               "The end-of-frame cleanup systems of the %s context, in their order." % ctx.name)


def gen_cleanup_group_source(model, ctx):
    items = [(cl.get("order", 0), c.name.upper(), c, cl) for c in model.components for cl in c.cleanup
             if cl["context"] == ctx.name]
    items.sort(key=lambda t: (t[0], t[1]))
    return groups.group_source(group_class(ctx), sorted({c.schema.systems for _, _, c, _ in items}),
                               [cleanup_name(c, cl) for _, _, c, cl in items])
