"""A systems group: a Feature of one context whose constructor adds the given systems, in order."""

from ecsgenlib.cpp import new_header, new_source


def group_header(cls, comment):
    h = new_header()
    h('#include "ecs/Feature.h"')
    h()
    h("class Contexts;")
    h()
    h("// %s" % comment)
    h("class %s final : public Feature {" % cls)
    h(" public:")
    h("  explicit %s(Contexts& contexts);" % cls)
    h("};")
    return h.text()


def group_source(cls, headers, constructions):
    s = new_source()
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
    return s.text()
