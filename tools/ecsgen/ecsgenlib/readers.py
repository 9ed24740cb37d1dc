"""The configuration readers' own steps: deriving fields from their texts, then the hand-written loading step."""

from ecsgenlib.common import SchemaError


def derives(item):
    return any(f.derived for f in item.fields)


def reads_with_steps(c):
    """Whether reading the component from a data file runs a step after the plain JSON."""
    return bool(c.load) or derives(c)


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


def emit_derive_fields(o, c):
    lines = derive_lines(c.fields, "component")
    if lines:
        o("void DeriveFields(%s& component) {" % c.cls)
        for line in lines:
            o("  " + line)
        o("}")
        o()


def emit_load_function(o, c):
    """The lookup's loading entry for a component: the generic derivations first, then its own step."""
    if not reads_with_steps(c):
        return
    steps = (["DeriveFields(component);"] if derives(c) else []) + (["%s(component);" % c.load] if c.load else [])
    o("void Load%s(entities::IComponent& c) { auto& component = static_cast<%s&>(c); %s }" % (
        c.name, c.cls, " ".join(steps)))


def load_function_ref(c):
    return "&Load%s" % c.name if reads_with_steps(c) else "nullptr"
