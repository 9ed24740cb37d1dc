"""The schema model: what one file declares, and the contexts with their components in slot order."""

import collections
import os
import re

from ecsgenlib.common import SchemaError, flat, lower_first, member_name
from ecsgenlib.fieldtypes import parse_type


class Field:
    def __init__(self, raw, where):
        self.name = raw["name"]
        self.type_text = raw["type"]
        self.type = parse_type(raw["type"], "%s.%s" % (where, self.name))
        self.file_only = bool(raw.get("file_only", False))
        self.not_read = bool(raw.get("not_read", False))
        # Held at run time only: public, but never read from or written to JSON.
        self.runtime = bool(raw.get("runtime", False))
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
        unknown = set(raw) - {"name", "type", "file_only", "not_read", "runtime", "from", "by_load", "skip_dash",
                             "index"}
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
        return not self.not_read and not self.runtime and self.type.json_ok()

    @property
    def derived(self):
        return bool(self.source) and not self.by_load


def check_sources(fields, where):
    names = {f.name for f in fields}
    for f in fields:
        if f.source and f.source not in names:
            raise SchemaError("%s.%s: derived from unknown field %s" % (where, f.name, f.source))



class TextForm:
    """How a component writes itself into an entity's text: literal text and
    {field} references to its string fields, as "UniqueId={id}"."""

    PART = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}|([^{}]+)")

    def __init__(self, text, component):
        where = "%s.text" % component.name
        if not isinstance(text, str) or not text:
            raise SchemaError("%s: expected a non-empty text" % where)
        fields = {f.name: f for f in component.fields}
        self.parts = []  # ("literal", text) or ("field", Field)
        pos = 0
        while pos < len(text):
            m = self.PART.match(text, pos)
            if not m:
                raise SchemaError("%s: unbalanced braces in %r" % (where, text))
            if m.group(1):
                f = fields.get(m.group(1))
                if f is None:
                    raise SchemaError("%s: unknown field %s" % (where, m.group(1)))
                if f.type.kind != "string":
                    raise SchemaError("%s: field %s is not a string" % (where, f.name))
                self.parts.append(("field", f))
            else:
                self.parts.append(("literal", m.group(2)))
            pos = m.end()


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
        self.text = TextForm(raw["text"], self) if "text" in raw else None
        self.listener_of = None  # the Event a generated listener component serves
        unknown = set(raw) - {"name", "class", "contexts", "unique", "saved", "load", "fields", "events", "cleanup",
                              "text"}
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


# An entity index declared on a component field.
Index = collections.namedtuple("Index", "name context kind component field")


class Model:
    def __init__(self):
        self.contexts = {}
        self.schemas = []
        self.types = {}  # dotted name -> Enum | Record | External
        self.components = []
        self.indices = []  # in name order, then context order

    def context_list(self):
        return sorted(self.contexts.values(), key=lambda c: c.order)

