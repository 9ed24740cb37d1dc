"""The kinds of finding of scripts/check-content, in the order they run.

Each module has `check(content, report)` and an `EXEMPT` dict of finding
key to the reason it stands."""

from . import terms, sprites, templates, ids, placeholders, live, unreachable

KINDS = [
    ("terms", terms),
    ("sprites", sprites),
    ("templates", templates),
    ("ids", ids),
    ("placeholders", placeholders),
    ("live", live),
    ("unreachable", unreachable),
]
