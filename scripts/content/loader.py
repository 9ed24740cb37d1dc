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

CODE_FOLDERS = ("app", "backend", "devtools", "framework", "game", "save", "screens", "services", "ui")
CODE_SUFFIXES = (".h", ".cpp")
IMAGE_SUFFIXES = (".png", ".jpg")


class JsonFile:
    """One JSON file of the resources: its path from the project, its text and value."""

    def __init__(self, root, path):
        self.path = os.path.relpath(path, root)
        with open(path, encoding="utf-8") as f:
            self.text = f.read()
        self.data = json.loads(self.text)
        self._starts = None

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
            self._code = []
            for folder in CODE_FOLDERS:
                for dirpath, dirnames, filenames in os.walk(os.path.join(self.root, folder)):
                    dirnames.sort()
                    for name in sorted(filenames):
                        if name.endswith(CODE_SUFFIXES):
                            path = os.path.join(dirpath, name)
                            with open(path, encoding="utf-8", errors="replace") as f:
                                self._code.append((os.path.relpath(path, self.root), f.read()))
        return self._code

    def in_code(self, pattern):
        """(path, line, match) of every match of a regex in the code."""
        pattern = re.compile(pattern)
        for path, text in self.code():
            for m in pattern.finditer(text):
                yield path, text.count("\n", 0, m.start()) + 1, m
