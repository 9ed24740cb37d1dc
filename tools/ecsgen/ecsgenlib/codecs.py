"""The JSON codecs: enum names and numbers, and the reader and writer of every record and component."""

from ecsgenlib.common import flat
from ecsgenlib.cpp import cpp_string
from ecsgenlib.readers import derive_lines


def emit_enum_functions(o, e):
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
    o("    if (!TryParse(j.get<std::string>(), value)) throw JsonReadError(%s + JsonShown(j));" % cpp_string("not a %s: " % e.name))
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


def emit_codec(o, t, fields, what, load=None, derive=False):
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


def emit_record_codec(o, r):
    emit_codec(o, flat(r.name), r.fields, r.name, r.load, derive=True)


def emit_component_codec(o, c):
    # Listener components hold pointers to views, which never travel as JSON.
    if not c.listener_of:
        emit_codec(o, c.cls, c.fields, c.name)
