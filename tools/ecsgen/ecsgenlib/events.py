"""Events: the listener interfaces, each event's traits and system, and each context's event systems group."""

from ecsgenlib import groups
from ecsgenlib.common import lower_first


def traits_name(ev):
    return ev.system[: -len("EventSystem")] + "EventTraits"


def base_template(ev):
    return "SelfEventSystem" if ev.target == "self" else "AnyEventSystem"


def emit_listener_interface(o, model, ev):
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


def emit_event_system_declaration(o, model, ev):
    """The event's traits and its system, a thin class over the shared template."""
    ctx = model.contexts[ev.context]
    E = ctx.entity
    comp = ev.component
    lc = ev.listener_component
    traits = traits_name(ev)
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
    base = base_template(ev)
    o("extern template class %s<%s>;" % (base, traits))
    # Constructed and destroyed out of line, so the group that adds every system of a context
    # compiles calls, not each system's collector set-up, destructor and vtable.
    o("class %s final : public %s<%s> {" % (ev.system, base, traits))
    o(" public:")
    o("  explicit %s(Contexts& contexts);" % ev.system)
    o("  ~%s() override;" % ev.system)
    o("};")


def emit_event_system_instantiation(o, ev):
    base = "%s<%s>" % (base_template(ev), traits_name(ev))
    o("template class %s;" % base)
    o("%s::%s(Contexts& contexts) : %s(contexts) {}" % (ev.system, ev.system, base))
    o("%s::~%s() = default;" % (ev.system, ev.system))


def ordered_events(model, ctx):
    evs = [ev for c in model.components for ev in c.events if ev.context == ctx.name]
    return sorted(evs, key=lambda ev: (ev.priority, ev.component.name.upper(), ev.order))


def group_class(ctx):
    return ctx.name + "EventSystems"


def gen_event_group_header(model, ctx):
    return groups.group_header(group_class(ctx), "Every event system of the %s context, in event order." % ctx.name)


def gen_event_group_source(model, ctx):
    evs = ordered_events(model, ctx)
    return groups.group_source(group_class(ctx), sorted({ev.component.schema.systems for ev in evs}),
                               [ev.system for ev in evs])
