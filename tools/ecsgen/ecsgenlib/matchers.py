"""The matchers: one cached matcher per component of a context, and the combinators."""

from ecsgenlib.cpp import new_header, new_source


def gen_matcher_header(model, ctx):
    o = new_header()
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
    o = new_source()
    o('#include "generated/%s.h"' % ctx.matcher)
    o('#include "generated/%s.h"' % ctx.lookup)
    o()
    # Named per context: a batch may compile two contexts' matchers together.
    local = "%sLocal" % ctx.matcher
    o("namespace {")
    o("namespace %s {" % local)
    o()
    o("entities::Matcher Make(int index) {")
    o("  entities::Matcher m = entities::AllOf({index});")
    o("  m.SetComponentNames(%s::componentNames());" % ctx.lookup)
    o("  return m;")
    o("}")
    o()
    o("}  // namespace %s" % local)
    o("}  // namespace")
    o()
    for c in ctx.components:
        o("const entities::Matcher& %s::%s() {" % (ctx.matcher, c.name))
        o("  static const entities::Matcher matcher = %s::Make(%s::%s);" % (local, ctx.lookup, c.name))
        o("  return matcher;")
        o("}")
        o()
    return o.text()
