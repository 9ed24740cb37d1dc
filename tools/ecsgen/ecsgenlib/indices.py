"""The entity indices declared on component fields: their registration, their look-up functions and their names."""

from ecsgenlib.common import flat, lower_first
from ecsgenlib.cpp import new_header, new_source


def key_type(f):
    """The key an index stores and the parameter its look-up takes."""
    if f.type.kind == "string":
        return "std::string", "const std::string&"
    return f.type.cpp(), f.type.cpp()


def gen_index_header(model):
    ixs = model.indices
    h = new_header()
    h("#include <cstdint>")
    h("#include <string>")
    h()
    h('#include "platform/entities/EntitySet.h"')
    h()
    h("class Contexts;")
    for ctx in model.context_list():
        h("class %s;" % ctx.context)
        h("class %s;" % ctx.entity)
    enum_decls = set()
    for _, _, _, _, f in ixs:
        if f.type.kind == "enum":
            enum_decls.add("enum class %s : int32_t;" % flat(f.type.decl.name))
    for line in sorted(enum_decls):
        h(line)
    h()
    h("// Registers every index declared on a component field, in name order.")
    h("void RegisterDeclaredEntityIndices(Contexts& contexts);")
    h()
    h("namespace ContextsExtensions {")
    for name, ctx_name, kind, c, f in ixs:
        ctx = model.contexts[ctx_name]
        _, param = key_type(f)
        if kind == "primary":
            h("%s* GetEntityWith%s(%s& context, %s %s);" % (ctx.entity, name, ctx.context, param, f.member))
        else:
            h("const entities::EntitySet<%s>& GetEntitiesWith%s(%s& context, %s %s);" % (
                ctx.entity, name, ctx.context, param, f.member))
    h("}  // namespace ContextsExtensions")
    return h.text()


def gen_index_source(model):
    ixs = model.indices
    s = new_source()
    s('#include "generated/DeclaredEntityIndices.h"')
    s()
    s("#include <memory>")
    s()
    s('#include "ecs/Contexts.h"')
    s('#include "platform/entities/MultiEntityIndex.h"')
    s('#include "platform/entities/PrimaryEntityIndex.h"')
    for hdr in sorted({c.schema.header for _, _, _, c, _ in ixs}):
        s('#include "%s"' % hdr)
    for ctx in model.context_list():
        s('#include "generated/%s.h"' % ctx.context)
        s('#include "generated/%s.h"' % ctx.lookup)
        s('#include "generated/%s.h"' % ctx.matcher)
    s()
    s("void RegisterDeclaredEntityIndices(Contexts& contexts) {")
    for name, ctx_name, kind, c, f in ixs:
        ctx = model.contexts[ctx_name]
        key, _ = key_type(f)
        cls = "PrimaryEntityIndex" if kind == "primary" else "MultiEntityIndex"
        s("  {")
        s("    auto& context = contexts.%s();" % lower_first(ctx.name))
        s("    context.AddEntityIndex(std::make_unique<entities::%s<%s, %s>>(" % (cls, ctx.entity, key))
        s('        "%s", context.GetGroup(%s::%s()), %s::%s,' % (name, ctx.matcher, c.name, ctx.lookup, c.name))
        s("        [](const %s&, const entities::IComponent& component) -> const %s& {" % (ctx.entity, key))
        s("          return static_cast<const %s&>(component).%s;" % (c.cls, f.member))
        s("        }));")
        s("  }")
    if not ixs:
        s("  (void)contexts;")
    s("}")
    s()
    s("namespace ContextsExtensions {")
    s()
    # Each index keeps its own slot in its context, so a look-up hashes no name.
    for slot, (name, ctx_name, kind, c, f) in enumerate(ixs):
        ctx = model.contexts[ctx_name]
        key, param = key_type(f)
        if kind == "primary":
            s("%s* GetEntityWith%s(%s& context, %s %s) {" % (ctx.entity, name, ctx.context, param, f.member))
            s('  return context.GetEntityIndex<entities::PrimaryEntityIndex<%s, %s>>("%s", %d).GetEntity(%s);' % (
                ctx.entity, key, name, slot, f.member))
        else:
            s("const entities::EntitySet<%s>& GetEntitiesWith%s(%s& context, %s %s) {" % (
                ctx.entity, name, ctx.context, param, f.member))
            s('  return context.GetEntityIndex<entities::MultiEntityIndex<%s, %s>>("%s", %d).GetEntities(%s);' % (
                ctx.entity, key, name, slot, f.member))
        s("}")
        s()
    s("}  // namespace ContextsExtensions")
    return s.text()


def gen_index_names(model):
    o = new_header()
    o("#include <string_view>")
    o()
    o("// The name of every index declared on a component field; Contexts inherits them,")
    o("// so code names an index as Contexts::UniqueId.")
    o("struct DeclaredEntityIndexNames {")
    for name in sorted({ix.name for ix in model.indices}):
        o('  static constexpr std::string_view %s = "%s";' % (name, name))
    o("};")
    return o.text()
