"""The shipped content as the game reads it, with the place of every name.

Records come from the data files listed in resources/Data/Index.json (each
a JSON object of record id to components); templates, scenes, panel bases,
the tutorial and dialogue are JSON files read whole; sprites resolve as the
engine resolves them ("Atlas#name", with SpriteAtlases/ tried for a bare
atlas, or an image path); the code is read as text.
"""

import json
import os
import re

CODE_FOLDERS = ("app", "core", "devtools", "framework", "game", "save", "screens", "services", "ui")
CODE_SUFFIXES = (".h", ".cpp")
IMAGE_SUFFIXES = (".png", ".jpg")
# The engine's own component types (images, sprite renderers, animations)
# register from here; only their field tables are read.
ENGINE_FOLDERS = ("platform",)
ATLAS_FOLDER = "SpriteAtlases/"

_STRING = re.compile(r'"(?:[^"\\]|\\.)*"(\s*:)?')
_COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
_CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^{;()]*)?\{")
_TABLE = re.compile(r"FieldTable<\s*([\w:]+(?:<[^>]*>)?)\s*>\s*&\s*[\w:]+(?:<[^>]*>)?::Fields\(\)\s*\{")
_ENTRY = re.compile(r'\.(?:Field|Property)(?:<((?:[^<>]|<[^<>]*>)*)>)?\(\s*"([^"]+)"\s*,\s*&?([\w:]+)(?:<[^>]*>)?::(\w+)')
_INHERIT = re.compile(r"\.Inherit\(\s*([\w:]+)(?:<[^()]*>)?::Fields\(\)\s*\)")
_REGISTER = re.compile(r'Register<\s*([\w:]+)(?:<[^()]*>)?\s*>\(\s*"([^"]+)"\s*\)')
_DECLARED = re.compile(r"(?:(?:static|inline|constexpr|virtual|const)\s+)*[\w:]+(?:<.*>)?\s*[&*]?(?:\s*const)?")


class JsonFile:
    """One JSON file of the resources: its path from the project, its text and value."""

    def __init__(self, root, path):
        self.path = os.path.relpath(path, root)
        with open(path, encoding="utf-8") as f:
            self.text = f.read()
        self.duplicates = []
        self.data = json.loads(self.text, object_pairs_hook=self._object)
        self._starts = None
        self._values = None

    def _object(self, pairs):
        # A key written twice keeps only its last value: the first is lost unseen.
        seen = set()
        for key, _ in pairs:
            if key in seen:
                self.duplicates.append(key)
            seen.add(key)
        return dict(pairs)

    def duplicate_lines(self):
        """(key, line of its second writing) of each key an object writes twice."""
        for key in self.duplicates:
            needle = json.dumps(key) + ":"
            first = self.text.find(needle)
            second = self.text.find(needle, first + 1)
            yield key, self.line_at(second if second >= 0 else max(first, 0))

    def line_at(self, offset):
        if self._starts is None:
            self._starts = [0] + [m.end() for m in re.finditer("\n", self.text)]
        low, high = 0, len(self._starts)
        while high - low > 1:
            mid = (low + high) // 2
            if self._starts[mid] <= offset:
                low = mid
            else:
                high = mid
        return low + 1

    def line_of(self, *needles, start=0):
        """The line of the last needle, each found after the one before it
        (a record's id, then a component, then a value); where one is not
        found, the line of the last that was. Needles are JSON values: a str
        is looked for as its quoted JSON text."""
        at = start
        found = start
        for needle in needles:
            text = json.dumps(needle) if not isinstance(needle, bytes) else needle.decode()
            i = self.text.find(text, at)
            if i < 0:
                break
            found = at = i
        return self.line_at(found)


    def values(self):
        """Every string value of the file, in the order of the text: (the
        key it sits under, the key path, the text, its line)."""
        if self._values is None:
            found = list(strings(self.data))
            tokens = [m for m in _STRING.finditer(self.text) if not m.group(1)]
            if len(tokens) == len(found):
                self._values = [(k, p, v, self.line_at(m.start())) for (k, p, v), m in zip(found, tokens)]
            else:  # a key written twice: find each value after the keys of its path
                self._values = [(k, p, v, self.line_of(*[x for x in p if isinstance(x, str)], v)) for k, p, v in found]
        return self._values


    def component_values(self):
        """(component type, field, text, line) of every string a component of
        this scene or template sets, its overrides' included; a list's
        strings each on their own."""
        for key, path, value, line in self.values():
            at = self.data
            component = field = None
            for step in path[:-1]:
                at = at[step]
                # An event's call names a component too, beside its "method".
                if isinstance(at, dict) and isinstance(at.get("component"), str) and "method" not in at:
                    component, field = at["component"], None
                elif component and field is None and isinstance(step, str):
                    field = step
            # An override's "object" names the part of the instance it changes.
            if component and path[-1] not in ("component", "object"):
                yield component, field or key, value, line


class Record:
    """A configuration record: its id, the data file it sits in, its components."""

    def __init__(self, id, file, components):
        self.id = id
        self.file = file
        self.components = components
        self._start = file.text.find(json.dumps(id) + ":")
        if self._start < 0:
            self._start = 0

    def line(self, *needles):
        """The line of a value inside this record (see JsonFile.line_of)."""
        return self.file.line_of(*needles, start=self._start)

    def get(self, component, field=None, default=None):
        fields = self.components.get(component)
        if field is None:
            return fields if fields is not None else default
        if not isinstance(fields, dict):
            return default
        return fields.get(field, default)


def strings(value, key="", path=()):
    """Every string in a JSON value: (the key it sits under, the key path, the text)."""
    if isinstance(value, dict):
        for k, v in value.items():
            yield from strings(v, k, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from strings(v, key, path + (i,))
    elif isinstance(value, str):
        yield key, path, value


class Content:
    def __init__(self, root, today):
        self.root = root
        self.resources = os.path.join(root, "resources")
        self.today = today
        self._files = {}
        self._code = None
        self._fields = None
        self._atlases = {}
        self.data_files = []
        self.records = {}
        index = self.json("resources/Data/Index.json")
        names = list(index.data.get("dataFiles", []))
        for variants in index.data.get("variants", {}).values():
            names.extend(v for v in variants.values() if v not in names)
        for name in names:
            data_file = self.json("resources/Data/%s.json" % name)
            self.data_files.append(data_file)
            for id, components in data_file.data.items():
                if isinstance(components, dict):
                    self.records.setdefault(id, Record(id, data_file, components))
        self.english = self.json("resources/Localization/English.json").data

    def json(self, path):
        """The JSON file at a path from the project."""
        if path not in self._files:
            self._files[path] = JsonFile(self.root, os.path.join(self.root, path))
        return self._files[path]

    def folder(self, folder):
        """Every JSON file under a folder of the resources, in a stable order."""
        found = []
        base = os.path.join(self.resources, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(".json"):
                    found.append(self.json(os.path.relpath(os.path.join(dirpath, name), self.root)))
        return found

    def record_values(self):
        """(record, component, key, text, line) of every non-empty string a
        record's component holds, at any depth (the key it sits under)."""
        for file in self.data_files:
            for key, path, value, line in file.values():
                record = self.records.get(path[0]) if len(path) > 2 else None
                if value and record is not None and record.file is file:
                    yield record, path[1], key, value, line

    def records_with(self, component):
        return [r for r in self.records.values() if component in r.components]

    # What exists.

    def exact_file(self, relative):
        """Whether the file exists under exactly that name, whatever the file system's case rules."""
        at = self.resources
        for part in relative.split("/"):
            if not os.path.isdir(at) or part not in os.listdir(at):
                return False
            at = os.path.join(at, part)
        return os.path.isfile(at)

    def resource(self, path, suffixes=(".json",)):
        """Whether a resource path (no suffix) names a file with one of the suffixes."""
        return any(self.exact_file(path + s) for s in suffixes)

    def template(self, path):
        """Whether an object template path resolves ("Templates/" is implied)."""
        if path.startswith("Templates/"):
            path = path[len("Templates/"):]
        return self.resource("Templates/" + path)

    def atlas(self, path):
        """The sprite names of an atlas, or None when no atlas is there."""
        if path not in self._atlases:
            names = None
            if self.exact_file(path + ".json"):
                data = self.json("resources/" + path + ".json").data
                if isinstance(data, dict) and isinstance(data.get("sprites"), dict):
                    names = set(data["sprites"])
            self._atlases[path] = names
        return self._atlases[path]

    def loaded_sprite(self, ref):
        """Whether a path resolves as the game's sprite loader resolves the
        pictures the configuration names: "atlas name#sprite name", the
        atlas always under SpriteAtlases/ (so "SpriteAtlases/X#y" does not)."""
        if not ref or ref.count("#") != 1:
            return False
        atlas_name, name = ref.split("#")
        names = self.atlas(ATLAS_FOLDER + atlas_name)
        return names is not None and name in names

    def sprite(self, ref):
        """Whether a sprite reference resolves as the engine resolves it."""
        if not ref:
            return True
        if "#" not in ref:
            return self.resource(ref, IMAGE_SUFFIXES)
        atlas_path, name = ref.split("#", 1)
        if not atlas_path or not name or "#" in name:
            return False
        names = self.atlas(atlas_path)
        if names is None and "/" not in atlas_path:
            names = self.atlas("SpriteAtlases/" + atlas_path)
        return names is not None and name in names

    # The code, as text.

    def code(self):
        """(path from the project, text) of every source file of the game."""
        if self._code is None:
            self._code = list(self._read_code(CODE_FOLDERS))
        return self._code

    def _read_code(self, folders):
        for folder in folders:
            for dirpath, dirnames, filenames in os.walk(os.path.join(self.root, folder)):
                dirnames.sort()
                for name in sorted(filenames):
                    if name.endswith(CODE_SUFFIXES):
                        path = os.path.join(dirpath, name)
                        with open(path, encoding="utf-8", errors="replace") as f:
                            yield os.path.relpath(path, self.root), f.read()

    def component_fields(self):
        """{component type name: {field name: the C++ type it is declared
        with, or None}} for every type the code registers, read from its
        field table (with the tables it inherits) and its class."""
        if self._fields is None:
            classes, tables, registered = {}, {}, {}
            sources = list(self.code()) + list(self._read_code(ENGINE_FOLDERS))
            for _, text in sources:
                text = _COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group()), text)
                for m in _CLASS.finditer(text):
                    classes.setdefault(m.group(1), []).append(_braced(text, m.end() - 1))
                for m in _TABLE.finditer(text):
                    tables.setdefault(_short(m.group(1)), []).append(_braced(text, m.end() - 1))
                for m in _REGISTER.finditer(text):
                    registered[m.group(2)] = _short(m.group(1))
            done = {}

            def declared(cls, member):
                for body in classes.get(cls, ()):
                    for m in re.finditer(r"\b%s\b\s*[;={(\[]" % member, body):
                        prefix = body[body.rfind("\n", 0, m.start()) + 1 : m.start()].strip()
                        if prefix and _DECLARED.fullmatch(prefix):
                            return prefix
                return None

            def fields(cls, seen):
                if cls in done:
                    return done[cls]
                out = {}
                for body in tables.get(cls, ()):
                    for m in _INHERIT.finditer(body):
                        base = _short(m.group(1))
                        if base not in seen:
                            out.update(fields(base, seen | {cls}))
                    for m in _ENTRY.finditer(body):
                        typed, key, owner, member = m.groups()
                        out[key] = typed or declared(_short(owner), member) or declared(cls, member)
                done[cls] = out
                return out

            self._fields = {name: fields(cls, frozenset()) for name, cls in registered.items()}
        return self._fields

    def in_code(self, pattern):
        """(path, line, match) of every match of a regex in the code."""
        pattern = re.compile(pattern)
        for path, text in self.code():
            for m in pattern.finditer(text):
                yield path, text.count("\n", 0, m.start()) + 1, m


def _short(name):
    """A C++ class name without its namespace or template arguments."""
    return name.split("<")[0].split("::")[-1]


def _braced(text, at):
    """The text of the braces that open at `at`."""
    depth = 0
    for i in range(at, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[at:i]
    return text[at:]
