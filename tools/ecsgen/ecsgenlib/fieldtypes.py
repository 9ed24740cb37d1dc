"""Field types: parsing the schema's type texts and their C++ forms."""

import re

from ecsgenlib.common import SchemaError, flat

class Type:
    """A parsed field type."""

    def __init__(self, kind, args=(), name=None, keyword="class"):
        self.kind = kind
        self.args = list(args)
        self.name = name
        self.keyword = keyword  # how an object's class is defined, for its forward declaration
        self.decl = None  # Enum, Record or External for named types

    SCALARS = {
        "int": "int32_t", "long": "int64_t", "float": "float", "double": "double", "bool": "bool",
        "string": "std::string", "datetime": "DateTime", "vec2": "engine::Vec2", "vec3": "engine::Vec3",
        "vec2int": "engine::Vec2Int", "json": "Json",
    }
    BY_VALUE = {"int", "long", "float", "double", "bool", "datetime", "vec2", "vec3", "vec2int", "enum"}

    def cpp(self, ctx_entity=None):
        k = self.kind
        if k in Type.SCALARS:
            return Type.SCALARS[k]
        if k in ("array", "list"):
            return "std::vector<%s>" % self.args[0].cpp()
        if k == "map":
            return "OrderedMap<%s, %s>" % (self.args[0].cpp(), self.args[1].cpp())
        if k == "set":
            return "OrderedSet<%s>" % self.args[0].cpp()
        if k == "optional":
            return "std::optional<%s>" % self.args[0].cpp()
        if k == "shared":
            return "std::shared_ptr<%s>" % self.args[0].cpp()
        if k == "pair":
            return "std::pair<%s, %s>" % (self.args[0].cpp(), self.args[1].cpp())
        if k == "function":
            return "std::shared_ptr<%s>" % (self.name or "AbstractVelkScriptFunction")
        if k == "cron":
            return "std::shared_ptr<cron::CronExpression>"
        if k == "entity":
            return "entities::EntityHandle<%sEntity>" % self.name
        if k == "object":
            return "engine::Ref<%s>" % self.name
        if k == "listeners":
            return "std::vector<%s*>" % self.name
        if k in ("enum", "record"):
            return flat(self.decl.name)
        if k == "external":
            return self.decl.cpp
        raise SchemaError("no C++ form for type %s" % k)

    def by_value(self):
        return self.kind in Type.BY_VALUE

    def param(self):
        """How listeners receive a field's value."""
        return self.cpp() if self.by_value() else "const %s&" % self.cpp()

    def walk(self):
        yield self
        for a in self.args:
            yield from a.walk()

    def json_ok(self):
        return all(t.kind not in ("function", "cron", "entity", "object", "listeners") for t in self.walk())

    def zero_init(self):
        return self.kind in ("int", "long", "float", "double", "bool") or self.kind == "enum"


def parse_type(text, where):
    tokens = re.findall(r"[A-Za-z_][A-Za-z0-9_.:]*|[<>,]", text)
    pos = [0]

    def peek():
        return tokens[pos[0]] if pos[0] < len(tokens) else None

    def take(expected=None):
        tok = peek()
        if tok is None or (expected and tok != expected):
            raise SchemaError("%s: bad type %r" % (where, text))
        pos[0] += 1
        return tok

    def one():
        word = take()
        if word in Type.SCALARS or word == "cron":
            return Type(word)
        if word in ("array", "list", "set", "optional", "shared"):
            take("<")
            inner = one()
            take(">")
            return Type(word, [inner])
        if word in ("map", "pair"):
            take("<")
            a = one()
            take(",")
            b = one()
            take(">")
            return Type(word, [a, b])
        if word == "function":
            if peek() == "<":
                take("<")
                cls = take()
                take(">")
                return Type("function", name=cls)
            return Type("function")
        if word in ("entity", "object"):
            take("<")
            name = take()
            keyword = "class"
            if word == "object" and name in ("struct", "class"):
                keyword, name = name, take()
            take(">")
            return Type(word, name=name, keyword=keyword)
        return Type("named", name=word)

    t = one()
    if peek() is not None:
        raise SchemaError("%s: bad type %r" % (where, text))
    return t

