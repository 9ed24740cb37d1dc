"""Templates and resources by path: every object template, panel base,
visual setting, dialogue, animation clip and sound the game names is there
under exactly that name.

A template path is looked up under Templates/ ("Templates/" may be written
first); the others are resources with their kind's suffix: JSON for panel
bases, settings, dialogues and clips (Animations/), WAV under Audio/ for
sounds. Names come from records, templates and scenes (nested templates,
template fields of components, clips), the tutorial's and dialogues' files,
and the code's literals.
"""

import os
import re

EXEMPT = {}

# Record fields that name a template, by their name.
TEMPLATE_FIELD = re.compile(r"(?i).*(prefab|template|vfx|asset|contextui)s?$")
# Component fields held as text that name a template (a sprite asset is an atlas).
COMPONENT_TEMPLATE_FIELD = re.compile(r"(?i).*(prefab|template|vfx)s?$")
TEMPLATE_FIELDS = {("Prefab", "path"), ("SpecialOffer", "banner")}
# Record fields that name a JSON resource.
RESOURCE_FIELD = re.compile(r"(?i)(visuals|visualdata|visualdatapath|uipanelbase)$")
# Component fields that name JSON resources (clips, panel bases, dialogues).
RESOURCE_KEYS = ("clips", "panels", "dialogue")
# Folders of JSON resources, as a path names them.
JSON_FOLDERS = ("Animations/", "Dialogue/", "PanelBases/", "Settings/", "Tutorial/")
SOUND_FOLDER = "Sounds/"

# Template paths the code completes: the endings it adds.
BUILT = {"Prefabs/UI/ViewModels/FarmViewModel": ("1", "2")}

_LITERAL = re.compile(r'"((?:Prefabs|Templates|Sounds|PanelBases|Dialogue|Settings|Tutorial)/[\w./-]*)"')


def check(content, report):
    _records(content, report)
    _templates_and_scenes(content, report)
    _flows_and_dialogues(content, report)
    _code(content, report)


def _template(content, report, file, line, path, what):
    if not content.template(path):
        report.add(file, line, path, "%s names the template %r, which is not there%s"
                   % (what, path, _case_hint(content, "Templates/" + _bare(path), (".json",))))


def _resource(content, report, file, line, path, what):
    if path.startswith(SOUND_FOLDER):
        where, suffixes = "Audio/" + path, (".wav",)
    else:
        where, suffixes = path, (".json", ".txt")
    if not content.resource(where, suffixes):
        report.add(file, line, path, "%s names the resource %r, which is not there%s"
                   % (what, path, _case_hint(content, where, suffixes)))


def _bare(path):
    return path[len("Templates/"):] if path.startswith("Templates/") else path


def _case_hint(content, path, suffixes):
    """' (there is X)' when a file differs from the name only in case."""
    parts = path.split("/")
    at, found = content.resources, []
    for k, part in enumerate(parts):
        if not os.path.isdir(at):
            return ""
        names = os.listdir(at)
        wanted = [part + s for s in suffixes] if k == len(parts) - 1 else [part]
        match = next((n for n in sorted(names) for w in wanted if n.lower() == w.lower()), None)
        if match is None:
            return ""
        found.append(match)
        at = os.path.join(at, match)
    return " (there is %r: the name must match in case)" % "/".join(found)


def _records(content, report):
    for record, component, key, value, line in content.record_values():
        file = record.file
        what = "%s.%s of %s" % (component, key, record.id)
        if (component, key) in TEMPLATE_FIELDS or TEMPLATE_FIELD.fullmatch(key):
            _template(content, report, file.path, line, value, what)
        elif RESOURCE_FIELD.fullmatch(key):
            _resource(content, report, file.path, line, value, what)


def _templates_and_scenes(content, report):
    fields = content.component_fields()
    for folder in ("Scenes", "Templates"):
        for file in content.folder(folder):
            for key, path, value, line in file.values():
                # A nested template: an object written as an instance of one.
                if key == "template" and _is_object(file.data, path):
                    _template(content, report, file.path, line, value, "the object")
            for component, key, value, line in file.component_values():
                kind = fields.get(component, {}).get(key) or ""
                what = "%s.%s" % (component, key)
                if not value:
                    continue
                if "TemplateRef" in kind or ("string" in kind and COMPONENT_TEMPLATE_FIELD.fullmatch(key)):
                    _template(content, report, file.path, line, value, what)
                elif key in RESOURCE_KEYS:
                    _resource(content, report, file.path, line, value, what)


def _is_object(data, path):
    at = data
    for step in path[:-1]:
        at = at[step]
    return isinstance(at, dict) and "component" not in at


def _flows_and_dialogues(content, report):
    for folder in ("Tutorial", "Dialogue"):
        for file in content.folder(folder):
            for key, path, value, line in file.values():
                if not value:
                    continue
                if key in ("viewTemplate", "visual"):
                    _template(content, report, file.path, line, value, "the %s" % key)
                elif key in ("actor", "dialogue") and value.startswith(JSON_FOLDERS):
                    _resource(content, report, file.path, line, value, "the %s" % key)


def _code(content, report):
    for path, line, m in content.in_code(_LITERAL.pattern):
        name = m.group(1)
        if name.startswith(("Prefabs/", "Templates/")):
            for ending in BUILT.get(name, ("",)):
                _template(content, report, path, line, name + ending, "the code")
        elif not name.endswith("/"):
            _resource(content, report, path, line, name, "the code")
