"""Loading the schema files into the model, with every check that refuses a schema."""

import os
import tomllib

from ecsgenlib.common import SchemaError
from ecsgenlib.fieldtypes import Type
from ecsgenlib.model import Component, ContextModel, Enum, External, Index, Model, Record, Schema

# Members of entities::Entity that an accessor must not hide.
ENTITY_RESERVED = {
    "creationIndex", "isEnabled", "totalComponents", "context", "contextInfo", "AddComponent", "ReplaceComponent",
    "RemoveComponent", "RemoveAllComponents", "HasComponent", "HasComponents", "HasAnyComponent", "GetComponent",
    "GetComponentIndices", "GetComponents", "componentMask", "CreateComponent", "GetComponentPool", "Destroy",
    "Retain", "Release", "retainCount", "IsRetainedBy", "ToString",
}


def load(paths, source_root):
    model = Model()
    for path in sorted(paths):
        read_file(model, path, os.path.relpath(path, source_root).replace(os.sep, "/"))
    for schema in model.schemas:
        for decl in schema.enums + schema.records + schema.externals:
            if decl.name in model.types:
                raise SchemaError("%s: type %s is declared twice" % (schema.rel, decl.name))
            model.types[decl.name] = decl
        model.components.extend(schema.components)
    check_components(model)
    resolve_types(model)
    add_listener_components(model)
    check_saved(model)
    assign_slots(model)
    model.indices = declared_indices(model)
    return model


def read_file(model, path, rel):
    with open(path, "rb") as fh:
        try:
            data = tomllib.load(fh)
        except tomllib.TOMLDecodeError as e:
            raise SchemaError("%s: %s" % (rel, e))
    unknown = set(data) - {"context", "component", "record", "enum", "external"}
    if unknown:
        raise SchemaError("%s: unknown tables %s" % (rel, sorted(unknown)))
    for c in data.get("context", []):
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


def check_components(model):
    """Each component's contexts exist and hold it once; its unique, saved, event and cleanup contexts are its own."""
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
        for cl in comp.cleanup:
            if cl.get("action") not in ("destroy", "remove"):
                raise SchemaError("%s: cleanup action %r, not destroy or remove" % (comp.name, cl.get("action")))
            if cl.get("context") not in comp.contexts:
                raise SchemaError("%s: cleanup in context %s it is not declared in" % (comp.name, cl.get("context")))


def resolve_types(model):
    """Binds each named field type to its enum, record or external declaration."""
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


def add_listener_components(model):
    """One listener component per event, in the event's context."""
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


def check_saved(model):
    """Saved components must be readable back."""
    for comp in model.components:
        if comp.saved:
            for f in comp.fields:
                if f.runtime:
                    raise SchemaError("%s: saved component holds the run-time field %s" % (comp.name, f.name))
                if not f.type.json_ok():
                    raise SchemaError(
                        "%s: saved component holds %s field %s (an entity, engine object or function cannot be "
                        "read back from a save)" % (comp.name, f.type_text, f.name))


def assign_slots(model):
    """Slots: class names compared without case."""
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


# Field types that can key an index.
INDEX_KEYS = {"string", "int", "long", "bool", "enum"}


def declared_indices(model):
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
                if f.type.kind not in INDEX_KEYS:
                    raise SchemaError("%s.%s: a field of type %s cannot key an index" % (c.name, f.name, f.type_text))
                out.append(Index(ix.get("name", c.name), ctx, kind, c, f))
    out.sort(key=lambda ix: (ix.name, model.contexts[ix.context].order))
    return out
