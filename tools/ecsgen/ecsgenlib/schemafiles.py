"""The systems header and the source of one schema file, put together from the emitters of each kind."""

from ecsgenlib import cleanup, codecs, contexts, entities, events, readers, structs
from ecsgenlib.cpp import new_header, new_source


def gen_systems_header(model, schema):
    """Event and cleanup systems of a schema; they need the complete entity classes."""
    o = new_header()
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
    for c in schema.components:
        for ev in c.events:
            events.emit_event_system_declaration(o, model, ev)
    cleanups = [(c, cl) for c in schema.components for cl in c.cleanup]
    if cleanups:
        o()
        for c, cl in cleanups:
            cleanup.emit_cleanup_system_declaration(o, model, c, cl)
    return o.text()


def gen_schema_source(model, schema):
    o = new_source()
    o('#include "%s"' % schema.header)
    o()
    o("#include <algorithm>")
    o("#include <iterator>")
    o("#include <string>")
    o("#include <utility>")
    o('#include "ecs/support/JsonCodec.h"')
    if schema.enums:
        o('#include "framework/utils/JsonShown.h"')
    if any(readers.derives(x) for x in schema.components + schema.records):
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
        codecs.emit_enum_functions(o, e)
    for r in schema.records:
        codecs.emit_record_codec(o, r)
    for c in schema.components:
        structs.emit_text_form(o, c)
        codecs.emit_component_codec(o, c)
        readers.emit_derive_fields(o, c)

    for c in schema.components:
        for ctx_name in c.contexts:
            entities.emit_entity_accessors(o, c, model.contexts[ctx_name])
            if ctx_name in c.unique:
                contexts.emit_unique_accessors(o, c, model.contexts[ctx_name])
        for ev in c.events:
            events.emit_event_system_instantiation(o, ev)
        for cl in c.cleanup:
            cleanup.emit_cleanup_system_definition(o, model, c, cl)
    return o.text()
