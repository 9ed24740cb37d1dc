"""The schema header: enums, records, listener interfaces and component structs."""

from ecsgenlib import events
from ecsgenlib.common import SchemaError, flat
from ecsgenlib.cpp import COMMON_TYPE_INCLUDES, cpp_string, include_all, new_header, object_includes, type_decls
from ecsgenlib.readers import derives


def record_order(records):
    """Records of one file in an order where by-value members come first."""
    by_name = {r.name: r for r in records}
    done, order, visiting = set(), [], set()

    def visit(r):
        if r.name in done:
            return
        if r.name in visiting:
            raise SchemaError("records %s hold each other" % r.name)
        visiting.add(r.name)
        for f in r.fields:
            for node in f.type.walk():
                if node.kind == "record" and node.decl.name in by_name:
                    visit(by_name[node.decl.name])
        visiting.discard(r.name)
        done.add(r.name)
        order.append(r)

    for r in records:
        visit(r)
    return order


def schema_dependencies(schema):
    """Schema headers whose complete types this schema's structs need."""
    deps = set()
    externals = set()
    for item in schema.records + schema.components:
        for f in item.fields:
            for node in f.type.walk():
                if node.kind in ("record", "enum") and node.decl.schema is not schema:
                    deps.add(node.decl.schema.header)
                if node.kind == "external":
                    externals.add(node.decl.header)
    return sorted(deps), sorted(externals)


def emit_fields(out, fields, friends):
    public = [f for f in fields if f.public]
    private = [f for f in fields if not f.public]
    for f in public:
        out("  %s %s%s;" % (f.type.cpp(), f.member, "{}" if f.type.zero_init() else ""))
    if private:
        out()
        out(" private:")
        out("  // Read from data files only; the loading step derives the public fields from them.")
        for f in private:
            out("  %s %s%s;" % (f.type.cpp(), f.member, "{}" if f.type.zero_init() else ""))
        for friend in friends:
            out("  " + friend)


def nested_aliases(model, owner_name):
    prefix = owner_name + "."
    out = []
    for name, decl in sorted(model.types.items()):
        if name.startswith(prefix) and "." not in name[len(prefix):]:
            out.append("  using %s = %s;" % (name[len(prefix):], flat(name)))
    return out


def emit_text_form(o, c):
    """The component's own text in an entity's description."""
    if not c.text:
        return
    pieces = [cpp_string(text) if kind == "literal" else "%s" % text.member for kind, text in c.text.parts]
    if c.text.parts[0][0] == "field":
        pieces[0] = "std::string(%s)" % pieces[0]
    o("std::string %s::TextForm() const { return %s; }" % (c.cls, " + ".join(pieces)))
    o()


def gen_schema_header(model, schema):
    o = new_header()
    deps, externals = schema_dependencies(schema)
    incs = set(COMMON_TYPE_INCLUDES) | {'"platform/entities/IComponent.h"', "<string_view>"}
    all_types = [f.type for item in schema.records + schema.components for f in item.fields]
    incs |= object_includes(all_types)
    if any(node.kind == "json" for t in all_types for node in t.walk()):
        incs.add('"framework/utils/Json.h"')
    include_all(o, sorted(incs))
    for d in deps:
        o('#include "%s"' % d)
    for e in externals:
        o('#include "%s"' % e)
    o()
    for line in type_decls(all_types):
        o(line)
    listener_ifaces = [c.listener_of for c in schema.components if c.listener_of]
    o()

    for e in schema.enums:
        o("enum class %s : int32_t {" % flat(e.name))
        for n, v in e.values:
            o("  %s = %d," % (n, v))
        o("};")
        if e.flags:
            t = flat(e.name)
            o("constexpr %s operator|(%s a, %s b) { return static_cast<%s>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); }" % (t, t, t, t))
            o("constexpr %s operator&(%s a, %s b) { return static_cast<%s>(static_cast<int32_t>(a) & static_cast<int32_t>(b)); }" % (t, t, t, t))
            o("constexpr %s operator~(%s a) { return static_cast<%s>(~static_cast<int32_t>(a)); }" % (t, t, t))
            o("constexpr bool HasFlag(%s value, %s flag) { return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag); }" % (t, t))
        o("const char* ToString(%s value);" % flat(e.name))
        o("bool TryParse(std::string_view text, %s& value);" % flat(e.name))
        o("void JsonRead(const Json& j, %s& value);" % flat(e.name))
        o("Json JsonWrite(%s value);" % flat(e.name))
        o("void JsonKeyRead(const std::string& key, %s& value);" % flat(e.name))
        o("std::string JsonKeyWrite(%s value);" % flat(e.name))
        o()

    for r in record_order(schema.records):
        t = flat(r.name)
        o("struct %s;" % t)
        o("void JsonRead(const Json& j, %s& value);" % t)
        o("Json JsonWrite(const %s& value);" % t)
        if r.load:
            o("void %s(%s& value);" % (r.load, t))
        o("struct %s {" % t)
        for alias in nested_aliases(model, r.name):
            o(alias)
        friends = ["friend void JsonRead(const Json& j, %s& value);" % t, "friend Json JsonWrite(const %s& value);" % t]
        if r.load:
            friends.append("friend void %s(%s& value);" % (r.load, t))
        emit_fields(o, r.fields, friends)
        o("};")
        o()

    for ev in listener_ifaces:
        events.emit_listener_interface(o, model, ev)

    for c in schema.components:
        o("// %s" % ("; ".join("%s slot %d" % (ctx, model.contexts[ctx].slot(c)) for ctx in c.contexts)))
        derived = derives(c)
        if c.load or derived:
            o("struct %s;" % c.cls)
        if c.load:
            o("void %s(%s& component);" % (c.load, c.cls))
        if derived:
            o("void DeriveFields(%s& component);" % c.cls)
        o("struct %s final : entities::IComponent {" % c.cls)
        for alias in nested_aliases(model, c.cls):
            o(alias)
        if c.text:
            o("  std::string TextForm() const override;")
        friends = [] if c.listener_of else ["friend void JsonRead(const Json& j, %s& value);" % c.cls,
                                            "friend Json JsonWrite(const %s& value);" % c.cls]
        if c.load:
            friends.append("friend void %s(%s& component);" % (c.load, c.cls))
        if derived:
            friends.append("friend void DeriveFields(%s& component);" % c.cls)
        emit_fields(o, c.fields, friends)
        o("};")
        if not c.listener_of:
            o("void JsonRead(const Json& j, %s& value);" % c.cls)
            o("Json JsonWrite(const %s& value);" % c.cls)
        o()

    return o.text()
