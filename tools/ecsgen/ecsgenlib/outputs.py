"""The one list of generated files, each with the emitter that writes it."""

import functools
import os

from ecsgenlib import cleanup, contexts, dumps, entities, events, indices, lookups, matchers, schemafiles, structs


def plan(model):
    """(path under the output folder, function giving its text) for every file, in writing order."""
    files = [
        ("generated/SharedEntityInterfaces.h", functools.partial(entities.gen_shared_interfaces, model)),
        ("generated/DeclaredEntityIndices.h", functools.partial(indices.gen_index_header, model)),
        ("generated/DeclaredEntityIndices.cpp", functools.partial(indices.gen_index_source, model)),
        ("generated/DeclaredEntityIndexNames.h", functools.partial(indices.gen_index_names, model)),
        ("generated/ComponentDumps.h", functools.partial(dumps.gen_dumps_header, model)),
    ]
    for ctx in model.context_list():
        per_context = [
            (ctx.entity + ".h", entities.gen_entity_header),
            (ctx.context + ".h", contexts.gen_context_header),
            (ctx.context + ".cpp", contexts.gen_context_source),
            (ctx.lookup + ".h", lookups.gen_lookup_header),
            (ctx.lookup + ".cpp", lookups.gen_lookup_source),
            (lookups.codecs_file(ctx) + ".cpp", lookups.gen_codecs_source),
            (ctx.matcher + ".h", matchers.gen_matcher_header),
            (ctx.matcher + ".cpp", matchers.gen_matcher_source),
            (events.group_class(ctx) + ".h", events.gen_event_group_header),
            (events.group_class(ctx) + ".cpp", events.gen_event_group_source),
            (cleanup.group_class(ctx) + ".h", cleanup.gen_cleanup_group_header),
            (cleanup.group_class(ctx) + ".cpp", cleanup.gen_cleanup_group_source),
        ]
        if ctx in dumps.dumped_contexts(model):
            per_context.append((dumps.dumps_file(ctx) + ".cpp", dumps.gen_dumps_source))
        files += [("generated/" + name, functools.partial(gen, model, ctx)) for name, gen in per_context]
    for schema in model.schemas:
        files += [
            (schema.header, functools.partial(structs.gen_schema_header, model, schema)),
            (schema.systems, functools.partial(schemafiles.gen_systems_header, model, schema)),
            (schema.source, functools.partial(schemafiles.gen_schema_source, model, schema)),
        ]
    return files


def outputs(model):
    return [rel for rel, _ in plan(model)]


def write_file(out_dir, rel, text):
    path = os.path.join(out_dir, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = fh.read()
    if old != text:  # keep timestamps of unchanged files so nothing rebuilds for nothing
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)


def generate(model, out_dir):
    """Writes every file of the plan; returns their paths."""
    written = []
    for rel, gen in plan(model):
        write_file(out_dir, rel, gen())
        written.append(rel)
    return written
