#!/usr/bin/env python3
"""Reads the entity schema files and writes the typed entity code.

usage: ecsgen.py --source-root DIR --out DIR [--list-outputs] SCHEMA...

The format of the schema files is described in README.md next to this file.
Standard library only; it runs at build time.
"""

import argparse
import os
import re
import sys
import tomllib

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "class", "compl", "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
    "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else",
    "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private",
    "protected", "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
    "static", "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw",
    "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
}

# Members of entities::Entity that an accessor must not hide.
ENTITY_RESERVED = {
    "creationIndex", "isEnabled", "totalComponents", "context", "contextInfo", "AddComponent", "ReplaceComponent",
    "RemoveComponent", "RemoveAllComponents", "HasComponent", "HasComponents", "HasAnyComponent", "GetComponent",
    "GetComponentIndices", "GetComponents", "componentMask", "CreateComponent", "GetComponentPool", "Destroy",
    "Retain", "Release", "retainCount", "IsRetainedBy", "ToString",
}


class SchemaError(Exception):
    pass


def lower_first(name):
    return name[:1].lower() + name[1:]


def upper_first(name):
    return name[:1].upper() + name[1:]


def flat(dotted):
    return dotted.replace(".", "_")


def member_name(name):
    """A field's C++ member name; keywords get a trailing underscore."""
    return name + "_" if name in CPP_KEYWORDS else name


# ---------------------------------------------------------------- types

class Type:
    """A parsed field type."""

    def __init__(self, kind, args=(), name=None):
        self.kind = kind
        self.args = list(args)
        self.name = name
        self.decl = None  # Enum, Record or External for named types

    SCALARS = {
        "int": "int32_t", "long": "int64_t", "float": "float", "double": "double", "bool": "bool",
        "string": "std::string", "datetime": "DateTime", "vec2": "engine::Vec2", "vec3": "engine::Vec3",
        "vec2int": "engine::Vec2Int", "json": "Json",
    }
    BY_VALUE = {"int", "long", "float", "double", "bool", "datetime", "vec2", "vec3", "vec2int", "enum"}

    def cpp(self, ctx_entity=None):
        k = self.kind
        if k in Type.SCALARS:
            return Type.SCALARS[k]
        if k in ("array", "list"):
            return "std::vector<%s>" % self.args[0].cpp()
        if k == "map":
            return "OrderedMap<%s, %s>" % (self.args[0].cpp(), self.args[1].cpp())
        if k == "set":
            return "OrderedSet<%s>" % self.args[0].cpp()
        if k == "optional":
            return "std::optional<%s>" % self.args[0].cpp()
        if k == "pair":
            return "std::pair<%s, %s>" % (self.args[0].cpp(), self.args[1].cpp())
        if k == "function":
            return "std::shared_ptr<%s>" % (self.name or "AbstractVelkScriptFunction")
        if k == "cron":
            return "std::shared_ptr<cron::CronExpression>"
        if k == "entity":
            return "entities::EntityHandle<%sEntity>" % self.name
        if k == "object":
            return "engine::Ref<%s>" % self.name
        if k == "listeners":
            return "std::vector<%s*>" % self.name
        if k in ("enum", "record"):
            return flat(self.decl.name)
        if k == "external":
            return self.decl.cpp
        raise SchemaError("no C++ form for type %s" % k)

    def by_value(self):
        return self.kind in Type.BY_VALUE

    def param(self):
        """How listeners receive a field's value."""
        return self.cpp() if self.by_value() else "const %s&" % self.cpp()

    def walk(self):
        yield self
        for a in self.args:
            yield from a.walk()

    def json_ok(self):
        return all(t.kind not in ("function", "cron", "entity", "object", "listeners") for t in self.walk())

    def zero_init(self):
        return self.kind in ("int", "long", "float", "double", "bool") or self.kind == "enum"


def parse_type(text, where):
    tokens = re.findall(r"[A-Za-z_][A-Za-z0-9_.:]*|[<>,]", text)
    pos = [0]

    def peek():
        return tokens[pos[0]] if pos[0] < len(tokens) else None

    def take(expected=None):
        tok = peek()
        if tok is None or (expected and tok != expected):
            raise SchemaError("%s: bad type %r" % (where, text))
        pos[0] += 1
        return tok

    def one():
        word = take()
        if word in Type.SCALARS or word == "cron":
            return Type(word)
        if word in ("array", "list", "set", "optional"):
            take("<")
            inner = one()
            take(">")
            return Type(word, [inner])
        if word in ("map", "pair"):
            take("<")
            a = one()
            take(",")
            b = one()
            take(">")
            return Type(word, [a, b])
        if word == "function":
            if peek() == "<":
                take("<")
                cls = take()
                take(">")
                return Type("function", name=cls)
            return Type("function")
        if word in ("entity", "object"):
            take("<")
            name = take()
            take(">")
            return Type(word, name=name)
        return Type("named", name=word)

    t = one()
    if peek() is not None:
        raise SchemaError("%s: bad type %r" % (where, text))
    return t


# ---------------------------------------------------------------- model

class Field:
    def __init__(self, raw, where):
        self.name = raw["name"]
        self.type_text = raw["type"]
        self.type = parse_type(raw["type"], "%s.%s" % (where, self.name))
        self.file_only = bool(raw.get("file_only", False))
        self.not_read = bool(raw.get("not_read", False))
        self.source = raw.get("from")
        # Derived by the hand-written loading step rather than by the generic
        # text conversions.
        self.by_load = bool(raw.get("by_load", False))
        # Empty or "-" texts mean "none" (inside lists: no entry).
        self.skip_dash = bool(raw.get("skip_dash", False))
        if (self.by_load or self.skip_dash) and not self.source:
            raise SchemaError("%s.%s: by_load and skip_dash need from" % (where, self.name))
        self.indices = raw.get("index", [])
        if isinstance(self.indices, dict):
            self.indices = [self.indices]
        unknown = set(raw) - {"name", "type", "file_only", "not_read", "from", "by_load", "skip_dash", "index"}
        if unknown:
            raise SchemaError("%s.%s: unknown keys %s" % (where, self.name, sorted(unknown)))

    @property
    def member(self):
        return member_name(self.name)

    @property
    def public(self):
        return not self.file_only and not self.not_read

    @property
    def json(self):
        return not self.not_read and self.type.json_ok()

    @property
    def derived(self):
        return bool(self.source) and not self.by_load


def check_sources(fields, where):
    names = {f.name for f in fields}
    for f in fields:
        if f.source and f.source not in names:
            raise SchemaError("%s.%s: derived from unknown field %s" % (where, f.name, f.source))


def derive_lines(fields, target):
    """The generic text conversions of a struct's derived fields."""
    by_name = {f.name: f for f in fields}
    lines = []
    for f in fields:
        if not f.derived:
            continue
        src = by_name.get(f.source)
        if src is None:
            raise SchemaError("%s: derived from unknown field %s" % (f.name, f.source))
        fn = "DeriveFromTextSkippingDash" if f.skip_dash else "DeriveFromText"
        lines.append("config_text::%s(%s.%s, %s.%s);" % (fn, target, src.member, target, f.member))
    return lines


class Schema:
    def __init__(self, path, rel):
        self.path = path
        self.rel = rel  # relative to the source root, e.g. game/tasks/tasks.ecs.toml
        stem = os.path.basename(rel)[: -len(".ecs.toml")]
        self.stem = stem
        self.reldir = os.path.dirname(rel)
        self.header = "generated/%s/%s.ecs.h" % (self.reldir, stem) if self.reldir else "generated/%s.ecs.h" % stem
        self.source = self.header[:-2] + ".cpp"
        self.systems = self.header[:-2] + ".systems.h"
        self.components = []
        self.records = []
        self.enums = []
        self.externals = []


class Enum:
    def __init__(self, raw, schema):
        self.name = raw["name"]
        self.schema = schema
        self.flags = bool(raw.get("flags", False))
        self.values = []
        for item in raw["values"]:
            if not (isinstance(item, list) and len(item) == 2 and isinstance(item[0], str) and isinstance(item[1], int)):
                raise SchemaError("%s: enum values are [name, number] pairs" % self.name)
            self.values.append((item[0], item[1]))


class Record:
    def __init__(self, raw, schema):
        self.name = raw["name"]
        self.schema = schema
        self.fields = [Field(f, self.name) for f in raw.get("fields", [])]
        self.load = raw.get("load")
        check_sources(self.fields, self.name)


class External:
    def __init__(self, raw, schema):
        self.name = raw["name"]
        self.schema = schema
        self.header = raw["header"]
        self.cpp = raw.get("cpp", flat(self.name))
        self.keyword = raw.get("kind", "struct")


class Event:
    def __init__(self, raw, component, order):
        self.component = component
        self.context = raw["context"]
        self.target = raw["target"]
        self.type = raw["type"]
        self.priority = int(raw.get("priority", 0))
        self.order = order
        if self.target not in ("self", "any") or self.type not in ("added", "removed"):
            raise SchemaError("%s: bad event %r" % (component.name, raw))

    @property
    def bare(self):
        n = self.component.name
        base = ("Any" if self.target == "any" else "") + n + ("Removed" if self.type == "removed" else "")
        return base

    @property
    def name(self):
        prefix = self.context if len(self.component.contexts) > 1 else ""
        return prefix + self.bare

    @property
    def listener_component(self):
        return self.name + "Listener"

    @property
    def interface(self):
        return "I" + self.name + "Listener"

    @property
    def method(self):
        return "On" + self.bare

    @property
    def system(self):
        return self.name + "EventSystem"


class Component:
    def __init__(self, raw, schema):
        self.name = raw["name"]
        self.schema = schema
        self.cls = raw.get("class", self.name + "Component")
        self.contexts = list(raw["contexts"])
        unique = raw.get("unique", [])
        self.unique = set(self.contexts if unique is True else unique or [])
        saved = raw.get("saved", [])
        self.saved = set(self.contexts if saved is True else saved or [])
        self.load = raw.get("load")
        self.fields = [Field(f, self.name) for f in raw.get("fields", [])]
        check_sources(self.fields, self.name)
        self.events = [Event(e, self, i) for i, e in enumerate(raw.get("events", []))]
        self.cleanup = raw.get("cleanup", [])
        self.listener_of = None  # the Event a generated listener component serves
        unknown = set(raw) - {"name", "class", "contexts", "unique", "saved", "load", "fields", "events", "cleanup"}
        if unknown:
            raise SchemaError("%s: unknown keys %s" % (self.name, sorted(unknown)))

    @property
    def flag(self):
        return not self.fields

    @property
    def public_fields(self):
        return [f for f in self.fields if f.public]

    @property
    def private_fields(self):
        return [f for f in self.fields if not f.public]

    @property
    def getter(self):
        return lower_first(self.name)


class ContextModel:
    def __init__(self, name, order):
        self.name = name
        self.order = order
        self.components = []  # in slot order

    @property
    def entity(self):
        return self.name + "Entity"

    @property
    def context(self):
        return self.name + "Context"

    @property
    def lookup(self):
        return self.name + "ComponentsLookup"

    @property
    def matcher(self):
        return self.name + "Matcher"

    def slot(self, component):
        return self.components.index(component)


class Model:
    def __init__(self):
        self.contexts = {}
        self.schemas = []
        self.types = {}  # dotted name -> Enum | Record | External
        self.components = []

    def context_list(self):
        return sorted(self.contexts.values(), key=lambda c: c.order)


def load(paths, source_root):
    model = Model()
    for path in sorted(paths):
        rel = os.path.relpath(path, source_root).replace(os.sep, "/")
        with open(path, "rb") as fh:
            try:
                data = tomllib.load(fh)
            except tomllib.TOMLDecodeError as e:
                raise SchemaError("%s: %s" % (rel, e))
        unknown = set(data) - {"context", "component", "record", "enum", "external"}
        if unknown:
            raise SchemaError("%s: unknown tables %s" % (rel, sorted(unknown)))
        for i, c in enumerate(data.get("context", [])):
            if c["name"] in model.contexts:
                raise SchemaError("%s: context %s declared twice" % (rel, c["name"]))
            model.contexts[c["name"]] = ContextModel(c["name"], len(model.contexts))
        schema = Schema(path, rel)
        for raw in data.get("enum", []):
            schema.enums.append(Enum(raw, schema))
        for raw in data.get("record", []):
            schema.records.append(Record(raw, schema))
        for raw in data.get("external", []):
            schema.externals.append(External(raw, schema))
        for raw in data.get("component", []):
            schema.components.append(Component(raw, schema))
        if schema.enums or schema.records or schema.externals or schema.components:
            model.schemas.append(schema)

    for schema in model.schemas:
        for decl in schema.enums + schema.records + schema.externals:
            if decl.name in model.types:
                raise SchemaError("%s: type %s is declared twice" % (schema.rel, decl.name))
            model.types[decl.name] = decl
        model.components.extend(schema.components)

    names = {}
    for comp in model.components:
        for ctx in comp.contexts:
            if ctx not in model.contexts:
                raise SchemaError("%s: unknown context %s" % (comp.name, ctx))
            key = (ctx, comp.name)
            if key in names:
                raise SchemaError("%s: component %s declared twice in %s" % (comp.schema.rel, comp.name, ctx))
            names[key] = comp
        for ctx in comp.unique | comp.saved:
            if ctx not in comp.contexts:
                raise SchemaError("%s: unique/saved context %s is not one of its contexts" % (comp.name, ctx))
        for ev in comp.events:
            if ev.context not in comp.contexts:
                raise SchemaError("%s: event in context %s it is not declared in" % (comp.name, ev.context))

    # Resolve named types.
    def resolve(t, where):
        for node in t.walk():
            if node.kind == "named":
                decl = model.types.get(node.name)
                if decl is None:
                    raise SchemaError("%s: unknown type %s" % (where, node.name))
                node.decl = decl
                node.kind = {Enum: "enum", Record: "record", External: "external"}[type(decl)]
            if node.kind == "entity" and node.name not in model.contexts:
                raise SchemaError("%s: entity of unknown context %s" % (where, node.name))

    for schema in model.schemas:
        for rec in schema.records:
            for f in rec.fields:
                resolve(f.type, "%s.%s" % (rec.name, f.name))
        for comp in schema.components:
            for f in comp.fields:
                resolve(f.type, "%s.%s" % (comp.name, f.name))

    # Listener components, one per event, in the event's context.
    for schema in model.schemas:
        for comp in list(schema.components):
            seen = set()
            for ev in comp.events:
                if (ev.context, ev.target, ev.type) in seen:
                    raise SchemaError("%s: two %s %s events in %s" % (comp.name, ev.target, ev.type, ev.context))
                seen.add((ev.context, ev.target, ev.type))
                lc = Component({"name": ev.listener_component, "contexts": [ev.context],
                                "fields": [{"name": "value", "type": "json"}]}, schema)
                lc.fields[0].type = Type("listeners", name=ev.interface)
                lc.listener_of = ev
                schema.components.append(lc)
                model.components.append(lc)

    # Saved components must be readable back.
    for comp in model.components:
        if comp.saved:
            for f in comp.fields:
                if not f.type.json_ok():
                    raise SchemaError(
                        "%s: saved component holds %s field %s (an entity, engine object or function cannot be "
                        "read back from a save)" % (comp.name, f.type_text, f.name))

    # Slots: class names compared without case.
    for comp in model.components:
        for ctx in comp.contexts:
            model.contexts[ctx].components.append(comp)
    for ctx in model.contexts.values():
        ctx.components.sort(key=lambda c: c.cls.upper())
        seen = {}
        for c in ctx.components:
            if c.name in ("TotalComponents", "AllOf", "AnyOf"):
                raise SchemaError("%s: the name is taken by the lookup or matcher itself" % c.name)
            if c.getter in ENTITY_RESERVED or ("is" + c.name) in ENTITY_RESERVED:
                raise SchemaError("%s: its accessors would hide the entity's own %s" % (c.name, c.getter))
            up = c.cls.upper()
            if up in seen:
                raise SchemaError("%s: classes %s and %s differ only in case" % (ctx.name, seen[up], c.cls))
            seen[up] = c.cls
    return model


# ---------------------------------------------------------------- writing helpers

HEADER_NOTE = "// Generated by tools/ecsgen from the entity schema files. Do not edit.\n"


class Out:
    def __init__(self):
        self.lines = []

    def __call__(self, text=""):
        self.lines.append(text)

    def text(self):
        return "\n".join(self.lines) + "\n"


def write_file(out_dir, rel, text, written):
    path = os.path.join(out_dir, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = fh.read()
    if old != text:  # keep timestamps of unchanged files so nothing rebuilds for nothing
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)
    written.append(rel)


def type_decls(types):
    """Forward declarations for the named types a set of Types uses."""
    lines = set()
    for t in types:
        for node in t.walk():
            if node.kind == "record":
                lines.add("struct %s;" % flat(node.decl.name))
            elif node.kind == "enum":
                lines.add("enum class %s : int32_t;" % flat(node.decl.name))
            elif node.kind == "external":
                if "::" not in node.decl.cpp:
                    lines.add("%s %s;" % (node.decl.keyword, node.decl.cpp))
            elif node.kind == "function":
                cls = node.name or "AbstractVelkScriptFunction"
                lines.add("class %s;" % cls)
            elif node.kind == "cron":
                lines.add("namespace cron {\nclass CronExpression;\n}")
            elif node.kind == "entity":
                lines.add("class %sEntity;" % node.name)
            elif node.kind == "listeners":
                lines.add("class %s;" % node.name)
            elif node.kind == "object":
                if "::" in node.name:
                    ns, _, cls = node.name.rpartition("::")
                    lines.add("namespace %s {\nclass %s;\n}" % (ns, cls))
                else:
                    lines.add("class %s;" % node.name)
    return sorted(lines)


def object_includes(types):
    # engine::Ref only needs its target declared; type_decls forward-declares it.
    return {'"platform/engine/Object.h"'} if any(n.kind == "object" for t in types for n in t.walk()) else set()


COMMON_TYPE_INCLUDES = [
    "<cstdint>", "<memory>", "<optional>", "<string>", "<utility>", "<vector>",
    '"framework/utils/JsonFwd.h"', '"framework/utils/DateTime.h"', '"framework/utils/OrderedMap.h"',
    '"platform/engine/Math.h"', '"platform/engine/Object.h"', '"platform/entities/EntityHandle.h"',
]


def params(fields):
    return ", ".join("%s new%s" % (f.type.cpp(), upper_first(f.name)) for f in fields)


def args(fields):
    return ", ".join("new%s" % upper_first(f.name) for f in fields)


def assign(fields, target):
    return ["  %s->%s = std::move(new%s);" % (target, f.member, upper_first(f.name)) for f in fields]


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


# ---------------------------------------------------------------- schema header and source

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


def schema_dependencies(model, schema):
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


def emit_fields(out, fields, owner_cls, friends):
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


def gen_schema_header(model, schema):
    o = Out()
    o("#pragma once")
    o(HEADER_NOTE)
    deps, externals = schema_dependencies(model, schema)
    incs = set(COMMON_TYPE_INCLUDES) | {'"platform/entities/IComponent.h"', "<string_view>"}
    all_types = [f.type for item in schema.records + schema.components for f in item.fields]
    incs |= object_includes(all_types)
    if any(node.kind == "json" for t in all_types for node in t.walk()):
        incs.add('"framework/utils/Json.h"')
    for i in sorted(incs):
        o("#include %s" % i)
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
        emit_fields(o, r.fields, t, friends)
        o("};")
        o()

    for ev in listener_ifaces:
        ctx = model.contexts[ev.context]
        o("class %s;" % ctx.entity)
        o("class %s {" % ev.interface)
        o(" public:")
        o("  virtual ~%s() = default;" % ev.interface)
        ps = ["%s* entity" % ctx.entity]
        if ev.type == "added":
            ps += ["%s %s" % (f.type.param(), f.member) for f in ev.component.public_fields]
        o("  virtual void %s(%s) = 0;" % (ev.method, ", ".join(ps)))
        o("};")
        o()

    for c in schema.components:
        o("// %s" % ("; ".join("%s slot %d" % (ctx, model.contexts[ctx].slot(c)) for ctx in c.contexts)))
        derives = any(f.derived for f in c.fields)
        if c.load or derives:
            o("struct %s;" % c.cls)
        if c.load:
            o("void %s(%s& component);" % (c.load, c.cls))
        if derives:
            o("void DeriveFields(%s& component);" % c.cls)
        o("struct %s final : entities::IComponent {" % c.cls)
        for alias in nested_aliases(model, c.cls):
            o(alias)
        friends = [] if c.listener_of else ["friend void JsonRead(const Json& j, %s& value);" % c.cls,
                                            "friend Json JsonWrite(const %s& value);" % c.cls]
        if c.load:
            friends.append("friend void %s(%s& component);" % (c.load, c.cls))
        if derives:
            friends.append("friend void DeriveFields(%s& component);" % c.cls)
        emit_fields(o, c.fields, c.cls, friends)
        o("};")
        if not c.listener_of:
            o("void JsonRead(const Json& j, %s& value);" % c.cls)
            o("Json JsonWrite(const %s& value);" % c.cls)
        o()

    return o.text()


def gen_systems_header(model, schema):
    """Event and cleanup systems of a schema; they need the complete entity classes."""
    o = Out()
    o("#pragma once")
    o(HEADER_NOTE)
    o("#include <span>")
    o("#include <vector>")
    o()
    o('#include "%s"' % schema.header)
    o('#include "platform/entities/Group.h"')
    o('#include "platform/entities/ICleanupSystem.h"')
    o('#include "platform/entities/ReactiveSystem.h"')
    if any(c.events for c in schema.components):
        o('#include "ecs/support/EventSystems.h"')
    ctxs = sorted({ev.context for c in schema.components for ev in c.events} |
                  {cl["context"] for c in schema.components for cl in c.cleanup},
                  key=lambda n: model.contexts[n].order)
    for ctx in ctxs:
        o('#include "generated/%s.h"' % model.contexts[ctx].entity)
        if any(ev.context == ctx for c in schema.components for ev in c.events):
            o('#include "generated/%s.h"' % model.contexts[ctx].context)
            o('#include "generated/%s.h"' % model.contexts[ctx].matcher)
    o()
    o("class Contexts;")
    events = [ev for c in schema.components for ev in c.events]
    for ev in events:
        ctx = model.contexts[ev.context]
        E = ctx.entity
        comp = ev.component
        lc = ev.listener_component
        traits = ev.system[: -len("EventSystem")] + "EventTraits"
        data = ev.type == "added" and not comp.flag
        present = ("e.is%s()" if comp.flag else "e.has%s()") % comp.name
        o()
        o("struct %s {" % traits)
        o("  using Entity = %s;" % E)
        o("  using Listener = %s;" % ev.interface)
        o("  static constexpr entities::GroupEvent kEvent = entities::GroupEvent::%s;" %
          ("Added" if ev.type == "added" else "Removed"))
        o("  static %s& GetContext(Contexts& contexts) { return contexts.%s(); }" % (ctx.context, lower_first(ctx.name)))
        o("  static const entities::Matcher& Trigger() { return %s::%s(); }" % (ctx.matcher, comp.name))
        if ev.target == "any":
            o("  static const entities::Matcher& ListenerMatcher() { return %s::%s(); }" % (ctx.matcher, lc))
        else:
            o("  static bool HasListeners(%s& e) { return e.has%s(); }" % (E, lc))
        o("  static bool Changed(%s& e) { return %s%s; }" % (E, "" if ev.type == "added" else "!", present))
        o("  static const std::vector<%s*>& Listeners(%s& e) { return e.%s().value; }" % (ev.interface, E, lower_first(lc)))
        if data:
            o("  static const %s& Fetch(%s& e) { return e.%s(); }" % (comp.cls, E, comp.getter))
            args = ", ".join(["e"] + ["r.%s" % f.member for f in comp.public_fields])
            o("  static void Notify(Listener& l, %s* e, const %s& r) { l.%s(%s); }" % (E, comp.cls, ev.method, args))
        else:
            o("  static NoEventRecord Fetch(%s&) { return {}; }" % E)
            o("  static void Notify(Listener& l, %s* e, NoEventRecord) { l.%s(e); }" % (E, ev.method))
        o("};")
        base = "SelfEventSystem" if ev.target == "self" else "AnyEventSystem"
        o("extern template class %s<%s>;" % (base, traits))
        o("class %s final : public %s<%s> {" % (ev.system, base, traits))
        o(" public:")
        o("  using %s::%s;" % (base, base))
        o("};")
    cleanups = [(c, cl) for c in schema.components for cl in c.cleanup]
    if cleanups:
        o()
        for c, cl in cleanups:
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
    return o.text()


def cleanup_name(c, cl):
    verb = {"destroy": "Destroy", "remove": "Remove"}[cl["action"]]
    return "%s%s%sSystem" % (verb, c.name, cl["context"])


def gen_schema_source(model, schema):
    o = Out()
    o(HEADER_NOTE)
    o('#include "%s"' % schema.header)
    o()
    o("#include <string>")
    o("#include <utility>")
    o('#include "ecs/support/JsonCodec.h"')
    if any(f.derived for x in schema.components + schema.records for f in x.fields):
        o('#include "ecs/support/ConfigText.h"')
    o('#include "platform/entities/FrameworkException.h"')
    ctxs = sorted({ctx for c in schema.components for ctx in c.contexts}, key=lambda n: model.contexts[n].order)
    for ctx in ctxs:
        m = model.contexts[ctx]
        o('#include "generated/%s.h"' % m.entity)
        o('#include "generated/%s.h"' % m.context)
        o('#include "generated/%s.h"' % m.lookup)
        o('#include "generated/%s.h"' % m.matcher)
    o('#include "%s"' % schema.systems)
    if any(c.events or c.cleanup for c in schema.components):
        o('#include "ecs/Contexts.h"')
    o()

    for e in schema.enums:
        t = flat(e.name)
        o("const char* ToString(%s value) {" % t)
        o("  switch (value) {")
        seen = set()
        for n, v in e.values:
            if v in seen:
                continue
            seen.add(v)
            o("    case %s::%s: return %s;" % (t, n, cpp_string(n)))
        o("  }")
        o('  return "";')
        o("}")
        o()
        o("bool TryParse(std::string_view text, %s& value) {" % t)
        for n, v in e.values:
            o("  if (text == %s) { value = %s::%s; return true; }" % (cpp_string(n), t, n))
        o("  return false;")
        o("}")
        o()
        o("void JsonRead(const Json& j, %s& value) {" % t)
        o("  if (j.is_string()) {")
        o("    if (!TryParse(j.get<std::string>(), value)) throw JsonReadError(%s + j.dump());" % cpp_string("not a %s: " % e.name))
        o("    return;")
        o("  }")
        o("  int32_t number = 0;")
        o("  JsonRead(j, number);")
        o("  value = static_cast<%s>(number);" % t)
        o("}")
        o()
        o("Json JsonWrite(%s value) { return static_cast<int32_t>(value); }" % t)
        o()
        o("void JsonKeyRead(const std::string& key, %s& value) {" % t)
        o("  if (TryParse(key, value)) return;")
        o("  int32_t number = 0;")
        o("  JsonKeyRead(key, number);")
        o("  value = static_cast<%s>(number);" % t)
        o("}")
        o()
        o("std::string JsonKeyWrite(%s value) {" % t)
        o("  const char* name = ToString(value);")
        o("  return *name ? std::string(name) : std::to_string(static_cast<int32_t>(value));")
        o("}")
        o()

    def codec(t, fields, what, load=None, derive=False):
        o("void JsonRead(const Json& j, %s& value) {" % t)
        o("  JsonRequireObject(j, %s);" % cpp_string(what))
        if not any(f.json for f in fields) and not load and not (derive and derive_lines(fields, "value")):
            o("  (void)value;")
        for f in fields:
            if f.json:
                o("  JsonReadMember(j, %s, value.%s);" % (cpp_string(f.name), f.member))
        for line in derive_lines(fields, "value") if derive else []:
            o("  " + line)
        if load:
            o("  %s(value);" % load)
        o("}")
        o()
        o("Json JsonWrite(const %s& value) {" % t)
        o("  Json j = Json::object();")
        for f in fields:
            if f.json:
                o("  j[%s] = JsonWrite(value.%s);" % (cpp_string(f.name), f.member))
        if not any(f.json for f in fields):
            o("  (void)value;")
        o("  return j;")
        o("}")
        o()

    for r in schema.records:
        codec(flat(r.name), r.fields, r.name, r.load, derive=True)
    for c in schema.components:
        if not c.listener_of:
            codec(c.cls, c.fields, c.name)
        lines = derive_lines(c.fields, "component")
        if lines:
            o("void DeriveFields(%s& component) {" % c.cls)
            for line in lines:
                o("  " + line)
            o("}")
            o()

    for c in schema.components:
        for ctx_name in c.contexts:
            gen_entity_accessors(o, model, c, model.contexts[ctx_name])
            if ctx_name in c.unique:
                gen_unique_accessors(o, model, c, model.contexts[ctx_name])
        for ev in c.events:
            gen_event_system(o, model, ev)
        for cl in c.cleanup:
            gen_cleanup_system(o, model, c, cl)
    return o.text()


def slot_ref(ctx, c):
    return "%s::%s" % (ctx.lookup, c.name)


def gen_entity_accessors(o, model, c, ctx):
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
    o("void %s::Add%s(%s) {" % (E, c.name, params(pf)))
    o("  auto* component = static_cast<%s*>(CreateComponent(%s));" % (c.cls, idx))
    for line in assign(pf, "component"):
        o(line)
    o("  AddComponent(%s, component);" % idx)
    o("}")
    o()
    o("void %s::Replace%s(%s) {" % (E, c.name, params(pf)))
    o("  auto* component = static_cast<%s*>(CreateComponent(%s));" % (c.cls, idx))
    for line in assign(pf, "component"):
        o(line)
    o("  ReplaceComponent(%s, component);" % idx)
    o("}")
    o()
    o("void %s::Remove%s() { RemoveComponent(%s); }" % (E, c.name, idx))
    o()
    if c.listener_of:
        iface = c.listener_of.interface
        o("void %s::Add%s(%s* value) {" % (E, c.name, iface))
        o("  std::vector<%s*> listeners;" % iface)
        o("  if (has%s()) listeners = std::move(%s().value);" % (c.name, c.getter))
        o("  listeners.push_back(value);")
        o("  Replace%s(std::move(listeners));" % c.name)
        o("}")
        o()
        o("void %s::Remove%s(%s* value, bool removeComponentWhenEmpty) {" % (E, c.name, iface))
        o("  auto& current = %s().value;" % c.getter)
        o("  std::vector<%s*> listeners = current;" % iface)
        o("  for (auto it = listeners.begin(); it != listeners.end(); ++it)")
        o("    if (*it == value) {")
        o("      listeners.erase(it);")
        o("      break;")
        o("    }")
        o("  if (removeComponentWhenEmpty && listeners.empty())")
        o("    Remove%s();" % c.name)
        o("  else")
        o("    Replace%s(std::move(listeners));" % c.name)
        o("}")
        o()


def gen_unique_accessors(o, model, c, ctx):
    C = ctx.context
    E = ctx.entity
    matcher = "%s::%s()" % (ctx.matcher, c.name)
    o("// %s, unique in %s" % (c.name, C))
    o("%s* %s::%sEntity() const {" % (E, C, c.getter))
    o("  return const_cast<%s*>(this)->GetGroup(%s).GetSingleEntity<%s>();" % (C, matcher, E))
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
    o("  entity->Add%s(%s);" % (c.name, ", ".join("std::move(new%s)" % upper_first(f.name) for f in pf)))
    o("  return entity;")
    o("}")
    o()
    o("void %s::Replace%s(%s) {" % (C, c.name, params(pf)))
    o("  if (%s* entity = %sEntity())" % (E, c.getter))
    o("    entity->Replace%s(%s);" % (c.name, ", ".join("std::move(new%s)" % upper_first(f.name) for f in pf)))
    o("  else")
    o("    Set%s(%s);" % (c.name, ", ".join("std::move(new%s)" % upper_first(f.name) for f in pf)))
    o("}")
    o()
    o("void %s::Remove%s() {" % (C, c.name))
    o("  %s* entity = %sEntity();" % (E, c.getter))
    o("  if (!entity) %s;" % missing)
    o("  entity->Destroy();")
    o("}")
    o()


def gen_event_system(o, model, ev):
    traits = ev.system[: -len("EventSystem")] + "EventTraits"
    base = "SelfEventSystem" if ev.target == "self" else "AnyEventSystem"
    o("template class %s<%s>;" % (base, traits))


def gen_cleanup_system(o, model, c, cl):
    ctx = model.contexts[cl["context"]]
    name = cleanup_name(c, cl)
    o("%s::%s(Contexts& contexts) {" % (name, name))
    o("  _group = &contexts.%s().GetGroup(%s::%s());" % (lower_first(ctx.name), ctx.matcher, c.name))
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


# ---------------------------------------------------------------- per-context files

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
    o = Out()
    o("#pragma once")
    o(HEADER_NOTE)
    for i in COMMON_TYPE_INCLUDES:
        o("#include %s" % i)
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
    o = Out()
    o("#pragma once")
    o(HEADER_NOTE)
    for i in COMMON_TYPE_INCLUDES:
        o("#include %s" % i)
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


def gen_context_header(model, ctx):
    o = Out()
    o("#pragma once")
    o(HEADER_NOTE)
    for i in COMMON_TYPE_INCLUDES:
        o("#include %s" % i)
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


def gen_lookup_header(model, ctx):
    o = Out()
    o("#pragma once")
    o(HEADER_NOTE)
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


def gen_lookup_source(model, ctx):
    o = Out()
    o(HEADER_NOTE)
    o('#include "generated/%s.h"' % ctx.lookup)
    o()
    o("#include <array>")
    o("#include <string>")
    o("#include <unordered_map>")
    o()
    o('#include "framework/utils/Json.h"')
    headers = sorted({c.schema.header for c in ctx.components})
    for h in headers:
        o('#include "%s"' % h)
    o()
    o("namespace {")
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
    for c in ctx.components:
        if not c.listener_of:
            o("void Read%s(const Json& j, entities::IComponent& c) { JsonRead(j, static_cast<%s&>(c)); }" % (c.name, c.cls))
            o("Json Write%s(const entities::IComponent& c) { return JsonWrite(static_cast<const %s&>(c)); }" % (c.name, c.cls))
        derives = any(f.derived for f in c.fields)
        if c.load or derives:
            steps = (["DeriveFields(component);"] if derives else []) + (["%s(component);" % c.load] if c.load else [])
            o("void Load%s(entities::IComponent& c) { auto& component = static_cast<%s&>(c); %s }" % (
                c.name, c.cls, " ".join(steps)))
    o()
    o("const std::array<ComponentCodec, %d> kCodecs = {{" % n)
    for c in ctx.components:
        readable = not c.listener_of
        o("    {%s, %s, %s, %s}," % (
            "&Read%s" % c.name if readable else "nullptr",
            "&Write%s" % c.name if readable else "nullptr",
            "&Load%s" % c.name if c.load or any(f.derived for f in c.fields) else "nullptr",
            "true" if ctx.name in c.saved else "false"))
    o("}};")
    o()
    o("}  // namespace")
    o()
    o("std::span<const std::string_view> %s::componentNames() { return kNames; }" % ctx.lookup)
    o("std::span<const entities::ComponentType> %s::componentTypes() { return kTypes; }" % ctx.lookup)
    o("std::span<const ComponentCodec> %s::codecs() { return kCodecs; }" % ctx.lookup)
    o()
    o("int %s::indexOf(std::string_view name) {" % ctx.lookup)
    o("  static const std::unordered_map<std::string_view, int> byName = [] {")
    o("    std::unordered_map<std::string_view, int> map;")
    o("    for (size_t i = 0; i < kNames.size(); ++i) map.emplace(kNames[i], static_cast<int>(i));")
    o("    return map;")
    o("  }();")
    o("  auto it = byName.find(name);")
    o("  return it == byName.end() ? -1 : it->second;")
    o("}")
    o()
    o("entities::ContextInfo %s::contextInfo() { return entities::ContextInfo{\"%s\", kNames, kTypes}; }" % (ctx.lookup, ctx.name))
    return o.text()


def gen_matcher_header(model, ctx):
    o = Out()
    o("#pragma once")
    o(HEADER_NOTE)
    o("#include <initializer_list>")
    o("#include <span>")
    o()
    o('#include "platform/entities/Matcher.h"')
    o()
    o("// One cached matcher per component of the %s context, and the combinators." % ctx.name)
    o("class %s {" % ctx.matcher)
    o(" public:")
    o("  %s() = delete;" % ctx.matcher)
    for c in ctx.components:
        o("  static const entities::Matcher& %s();" % c.name)
    o()
    o("  static entities::Matcher AllOf(std::initializer_list<int> indices) { return entities::AllOf(indices); }")
    o("  static entities::Matcher AllOf(std::span<const int> indices) { return entities::AllOf(indices); }")
    o("  static entities::Matcher AnyOf(std::initializer_list<int> indices) { return entities::AnyOf(indices); }")
    o("  static entities::Matcher AnyOf(std::span<const int> indices) { return entities::AnyOf(indices); }")
    o("  template <class... Rest>")
    o("  static entities::Matcher AllOf(const entities::Matcher& first, const Rest&... rest) {")
    o("    return entities::AllOf(first, rest...);")
    o("  }")
    o("  template <class... Rest>")
    o("  static entities::Matcher AnyOf(const entities::Matcher& first, const Rest&... rest) {")
    o("    return entities::AnyOf(first, rest...);")
    o("  }")
    o("};")
    return o.text()


def gen_matcher_source(model, ctx):
    o = Out()
    o(HEADER_NOTE)
    o('#include "generated/%s.h"' % ctx.matcher)
    o('#include "generated/%s.h"' % ctx.lookup)
    o()
    o("namespace {")
    o()
    o("entities::Matcher Make(int index) {")
    o("  entities::Matcher m = entities::AllOf({index});")
    o("  m.SetComponentNames(%s::componentNames());" % ctx.lookup)
    o("  return m;")
    o("}")
    o()
    o("}  // namespace")
    o()
    for c in ctx.components:
        o("const entities::Matcher& %s::%s() {" % (ctx.matcher, c.name))
        o("  static const entities::Matcher matcher = Make(%s::%s);" % (ctx.lookup, c.name))
        o("  return matcher;")
        o("}")
        o()
    return o.text()


def gen_context_source(model, ctx):
    o = Out()
    o(HEADER_NOTE)
    o('#include "generated/%s.h"' % ctx.context)
    o('#include "generated/%s.h"' % ctx.lookup)
    o()
    o("%s::%s()" % (ctx.context, ctx.context))
    o("    : entities::Context(%s::TotalComponents, 0, %s::contextInfo(), &entities::MakeEntity<%s>) {}" % (
        ctx.lookup, ctx.lookup, ctx.entity))
    return o.text()


def ordered_events(model, ctx):
    evs = [ev for c in model.components for ev in c.events if ev.context == ctx.name]
    return sorted(evs, key=lambda ev: (ev.priority, ev.component.name.upper(), ev.order))


def gen_group(ctx, suffix, comment, headers, constructions):
    """A Feature of one context whose constructor adds the given systems."""
    cls = ctx.name + suffix
    h = Out()
    h("#pragma once")
    h(HEADER_NOTE)
    h('#include "ecs/Feature.h"')
    h()
    h("class Contexts;")
    h()
    h("// %s" % comment)
    h("class %s final : public Feature {" % cls)
    h(" public:")
    h("  explicit %s(Contexts& contexts);" % cls)
    h("};")
    s = Out()
    s(HEADER_NOTE)
    s('#include "generated/%s.h"' % cls)
    s()
    s("#include <memory>")
    s()
    for hdr in headers:
        s('#include "%s"' % hdr)
    s()
    s("%s::%s(Contexts& contexts) {" % (cls, cls))
    for system in constructions:
        s("  Add(std::make_unique<%s>(contexts));" % system)
    if not constructions:
        s("  (void)contexts;")
    s("}")
    return h.text(), s.text()


def gen_event_group(model, ctx):
    evs = ordered_events(model, ctx)
    return gen_group(ctx, "EventSystems", "Every event system of the %s context, in event order." % ctx.name,
                     sorted({ev.component.schema.systems for ev in evs}), [ev.system for ev in evs])


def gen_cleanup_group(model, ctx):
    items = [(cl.get("order", 0), c.name.upper(), c, cl) for c in model.components for cl in c.cleanup
             if cl["context"] == ctx.name]
    items.sort(key=lambda t: (t[0], t[1]))
    return gen_group(ctx, "CleanupSystems",
                     "The end-of-frame cleanup systems of the %s context, in their order." % ctx.name,
                     sorted({c.schema.systems for _, _, c, _ in items}), [cleanup_name(c, cl) for _, _, c, cl in items])


def indices(model):
    out = []
    for c in model.components:
        for f in c.fields:
            for ix in f.indices:
                kind = ix["kind"]
                if kind not in ("primary", "multi"):
                    raise SchemaError("%s.%s: index kind %r" % (c.name, f.name, kind))
                ctx = ix["context"]
                if ctx not in c.contexts:
                    raise SchemaError("%s.%s: index in context %s it is not declared in" % (c.name, f.name, ctx))
                out.append((ix.get("name", c.name), ctx, kind, c, f))
    out.sort(key=lambda t: (t[0], model.contexts[t[1]].order))
    return out


def key_type(f):
    t = f.type
    if t.kind == "string":
        return "std::string", "const std::string&"
    if t.kind in ("int", "long", "bool"):
        return t.cpp(), t.cpp()
    if t.kind == "enum":
        return t.cpp(), t.cpp()
    raise SchemaError("field %s of type %s cannot key an index" % (f.name, f.type_text))


def gen_indices(model):
    ixs = indices(model)
    h = Out()
    h("#pragma once")
    h(HEADER_NOTE)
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
    s = Out()
    s(HEADER_NOTE)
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
        s("        [](const %s&, const entities::IComponent& component) -> %s {" % (ctx.entity, key))
        s("          return static_cast<const %s&>(component).%s;" % (c.cls, f.member))
        s("        }));")
        s("  }")
    if not ixs:
        s("  (void)contexts;")
    s("}")
    s()
    s("namespace ContextsExtensions {")
    s()
    for name, ctx_name, kind, c, f in ixs:
        ctx = model.contexts[ctx_name]
        key, param = key_type(f)
        if kind == "primary":
            s("%s* GetEntityWith%s(%s& context, %s %s) {" % (ctx.entity, name, ctx.context, param, f.member))
            s('  return context.GetEntityIndex<entities::PrimaryEntityIndex<%s, %s>>("%s").GetEntity(%s);' % (
                ctx.entity, key, name, f.member))
        else:
            s("const entities::EntitySet<%s>& GetEntitiesWith%s(%s& context, %s %s) {" % (
                ctx.entity, name, ctx.context, param, f.member))
            s('  return context.GetEntityIndex<entities::MultiEntityIndex<%s, %s>>("%s").GetEntities(%s);' % (
                ctx.entity, key, name, f.member))
        s("}")
        s()
    s("}  // namespace ContextsExtensions")
    return h.text(), s.text()


# ---------------------------------------------------------------- driver

def outputs(model):
    files = ["generated/SharedEntityInterfaces.h", "generated/DeclaredEntityIndices.h",
             "generated/DeclaredEntityIndices.cpp"]
    for ctx in model.context_list():
        for stem in (ctx.entity, ctx.context, ctx.lookup, ctx.matcher, ctx.name + "EventSystems",
                     ctx.name + "CleanupSystems"):
            files.append("generated/%s.h" % stem)
        for stem in (ctx.context, ctx.lookup, ctx.matcher, ctx.name + "EventSystems", ctx.name + "CleanupSystems"):
            files.append("generated/%s.cpp" % stem)
    for schema in model.schemas:
        files += [schema.header, schema.systems, schema.source]
    return files


def generate(model, out_dir):
    written = []
    w = lambda rel, text: write_file(out_dir, rel, text, written)
    w("generated/SharedEntityInterfaces.h", gen_shared_interfaces(model))
    h, s = gen_indices(model)
    w("generated/DeclaredEntityIndices.h", h)
    w("generated/DeclaredEntityIndices.cpp", s)
    for ctx in model.context_list():
        w("generated/%s.h" % ctx.entity, gen_entity_header(model, ctx))
        w("generated/%s.h" % ctx.context, gen_context_header(model, ctx))
        w("generated/%s.cpp" % ctx.context, gen_context_source(model, ctx))
        w("generated/%s.h" % ctx.lookup, gen_lookup_header(model, ctx))
        w("generated/%s.cpp" % ctx.lookup, gen_lookup_source(model, ctx))
        w("generated/%s.h" % ctx.matcher, gen_matcher_header(model, ctx))
        w("generated/%s.cpp" % ctx.matcher, gen_matcher_source(model, ctx))
        h, s = gen_event_group(model, ctx)
        w("generated/%sEventSystems.h" % ctx.name, h)
        w("generated/%sEventSystems.cpp" % ctx.name, s)
        h, s = gen_cleanup_group(model, ctx)
        w("generated/%sCleanupSystems.h" % ctx.name, h)
        w("generated/%sCleanupSystems.cpp" % ctx.name, s)
    for schema in model.schemas:
        w(schema.header, gen_schema_header(model, schema))
        w(schema.systems, gen_systems_header(model, schema))
        w(schema.source, gen_schema_source(model, schema))
    return written


def main(argv):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--source-root", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--list-outputs", action="store_true", help="print the files it would write, one per line")
    p.add_argument("--stamp", help="file to touch when done")
    p.add_argument("schemas", nargs="+")
    a = p.parse_args(argv)
    try:
        model = load(a.schemas, a.source_root)
        if a.list_outputs:
            print(";".join(outputs(model)))
            return 0
        generate(model, a.out)
    except (SchemaError, KeyError) as e:
        print("ecsgen: error: %s" % e, file=sys.stderr)
        return 1
    if a.stamp:
        with open(a.stamp, "w") as fh:
            fh.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
