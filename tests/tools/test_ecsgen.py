"""Checks of the entity code generator on small schema fixtures."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "ecsgen"))
import ecsgen  # noqa: E402

CONTEXTS = "".join('[[context]]\nname = "%s"\n' % n for n in ("Config", "Effect", "Game", "Input", "Meta", "Quest"))


_dirs = []


def tearDownModule():
    for d in _dirs:
        d.cleanup()


class Fixture:
    def __init__(self, **files):
        self.dir = tempfile.TemporaryDirectory()
        _dirs.append(self.dir)
        self.root = self.dir.name
        self.paths = []
        files.setdefault("ecs/contexts.ecs.toml", CONTEXTS)
        for rel, text in files.items():
            rel = rel.replace("__", "/")
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as fh:
                fh.write(textwrap.dedent(text))
            self.paths.append(path)

    def model(self):
        return ecsgen.load(self.paths, self.root)

    def generate(self):
        out = os.path.join(self.root, "out")
        ecsgen.generate(self.model(), out)
        return out

    def read(self, rel):
        with open(os.path.join(self.root, "out", rel)) as fh:
            return fh.read()


class Naming(unittest.TestCase):
    def test_accessor_names_follow_the_rules(self):
        f = Fixture(**{"game/shop/shop.ecs.toml": """
            [[component]]
            name = "IAPConfig"
            contexts = ["Config"]
            unique = ["Config"]
            fields = [{ name = "products", type = "list<string>" }]

            [[component]]
            name = "SurveyConfig"
            contexts = ["Config"]
            unique = ["Config"]
            fields = [{ name = "SurveyRewardFunction", type = "function" },
                      { name = "surveyRewardScript", type = "string", file_only = true }]
        """})
        f.generate()
        entity = f.read("generated/ConfigEntity.h")
        context = f.read("generated/ConfigContext.h")
        self.assertIn("IAPConfigComponent& iAPConfig() const;", entity)
        self.assertIn("void AddSurveyConfig(std::shared_ptr<AbstractVelkScriptFunction> newSurveyRewardFunction);", entity)
        self.assertNotIn("newSurveyRewardScript", entity)  # file-only fields take no parameter
        self.assertIn("ConfigEntity* iAPConfigEntity() const;", context)
        source = f.read("generated/game/shop/shop.ecs.cpp")
        self.assertIn('"Could not set IAPConfig!\\nConfig already has an entity with IAPConfigComponent!"', source)
        self.assertIn('"You should check if the context already has a iAPConfigEntity before setting it or use '
                      'context.ReplaceIAPConfig()."', source)

    def test_events_of_a_component_of_two_contexts_carry_the_context_name(self):
        f = Fixture(**{"game/world/npc.ecs.toml": """
            [[component]]
            name = "Npc"
            contexts = ["Game", "Meta"]
            events = [{ context = "Game", target = "any", type = "added" },
                      { context = "Game", target = "any", type = "removed" },
                      { context = "Meta", target = "any", type = "added" }]
        """})
        m = f.model()
        game = [c.name for c in m.contexts["Game"].components]
        meta = [c.name for c in m.contexts["Meta"].components]
        self.assertEqual(game, ["GameAnyNpcListener", "GameAnyNpcRemovedListener", "Npc"])
        self.assertEqual(meta, ["MetaAnyNpcListener", "Npc"])
        ev = m.components[0].events[1]
        self.assertEqual((ev.interface, ev.method, ev.system),
                         ("IGameAnyNpcRemovedListener", "OnAnyNpcRemoved", "GameAnyNpcRemovedEventSystem"))


class Slots(unittest.TestCase):
    def test_slots_follow_class_names_without_case(self):
        f = Fixture(**{"game/tasks/tasks.ecs.toml": """
            [[component]]
            name = "Task"
            contexts = ["Quest"]
            fields = [{ name = "current", type = "double" }]
            events = [{ context = "Quest", target = "self", type = "added" }]
            [[component]]
            name = "TaskCompleted"
            contexts = ["Quest"]
            events = [{ context = "Quest", target = "self", type = "added" }]
            [[component]]
            name = "TreasureMineRewardPoolConfig"
            class = "TreasureMineRewardPoolConfig"
            contexts = ["Config"]
            fields = [{ name = "rarity", type = "string" }]
            [[component]]
            name = "Tag"
            contexts = ["Config"]
            fields = [{ name = "tags", type = "string" }]
        """})
        m = f.model()
        self.assertEqual([c.name for c in m.contexts["Quest"].components],
                         ["TaskCompleted", "TaskCompletedListener", "Task", "TaskListener"])
        self.assertEqual([c.cls for c in m.contexts["Config"].components],
                         ["TagComponent", "TreasureMineRewardPoolConfig"])


class Refusals(unittest.TestCase):
    CASES = [
        ("a saved component holding a function",
         """[[component]]
            name = "Reward"
            contexts = ["Meta"]
            saved = ["Meta"]
            fields = [{ name = "func", type = "function" }]""", "cannot be read back"),
        ("a saved component holding an entity",
         """[[component]]
            name = "Owner"
            contexts = ["Game"]
            saved = ["Game"]
            fields = [{ name = "who", type = "list<entity<Game>>" }]""", "cannot be read back"),
        ("a saved component holding an engine object",
         """[[component]]
            name = "View"
            contexts = ["Game"]
            saved = true
            fields = [{ name = "go", type = "object<engine::GameObject>" }]""", "cannot be read back"),
        ("an unknown type", """[[component]]
            name = "A"
            contexts = ["Game"]
            fields = [{ name = "x", type = "Mystery" }]""", "unknown type Mystery"),
        ("an unknown context", """[[component]]
            name = "A"
            contexts = ["Nowhere"]""", "unknown context"),
        ("a bad type", """[[component]]
            name = "A"
            contexts = ["Game"]
            fields = [{ name = "x", type = "map<string>" }]""", "bad type"),
        ("a name that hides the entity's own members", """[[component]]
            name = "Enabled"
            contexts = ["Game"]""", "hide the entity"),
        ("a field derived from a field that is not there", """[[component]]
            name = "AdConfig"
            contexts = ["Config"]
            fields = [{ name = "rewardFunc", type = "function", from = "reward" }]""", "unknown field reward"),
        ("an index of an unknown kind", """[[component]]
            name = "A"
            contexts = ["Game"]
            fields = [{ name = "id", type = "string", index = { context = "Game", kind = "sorted" } }]""",
         "index kind"),
        ("an index keyed by a field that cannot key one", """[[component]]
            name = "A"
            contexts = ["Game"]
            fields = [{ name = "x", type = "double", index = { context = "Game", kind = "primary" } }]""",
         "cannot key an index"),
        ("an index in a context the component is not in", """[[component]]
            name = "A"
            contexts = ["Game"]
            fields = [{ name = "id", type = "string", index = { context = "Meta", kind = "multi" } }]""",
         "not declared in"),
        ("a cleanup with an unknown action", """[[component]]
            name = "A"
            contexts = ["Game"]
            cleanup = [{ context = "Game", action = "explode" }]""", "cleanup action"),
        ("a cleanup in a context the component is not in", """[[component]]
            name = "A"
            contexts = ["Game"]
            cleanup = [{ context = "Meta", action = "destroy" }]""", "not declared in"),
        ("a text form naming a field that is not there", """[[component]]
            name = "A"
            contexts = ["Game"]
            text = "A={id}"
            fields = [{ name = "key", type = "string" }]""", "unknown field id"),
        ("a text form naming a field that is not a text", """[[component]]
            name = "A"
            contexts = ["Game"]
            text = "A={n}"
            fields = [{ name = "n", type = "int" }]""", "not a string"),
        ("a text form with an open brace", """[[component]]
            name = "A"
            contexts = ["Game"]
            text = "A={id"
            fields = [{ name = "id", type = "string" }]""", "unbalanced braces"),
    ]

    def test_bad_schemas_are_refused_with_a_clear_error(self):
        for what, text, message in self.CASES:
            with self.subTest(what):
                f = Fixture(**{"game/x.ecs.toml": text})
                with self.assertRaises(ecsgen.SchemaError) as caught:
                    f.model()
                self.assertIn(message, str(caught.exception))

    def test_a_component_declared_twice_in_one_context_is_refused(self):
        a = '[[component]]\nname = "A"\ncontexts = ["Game"]\n'
        f = Fixture(**{"game/a.ecs.toml": a, "game/b.ecs.toml": a})
        with self.assertRaises(ecsgen.SchemaError):
            f.model()

    def test_a_saved_component_of_plain_data_is_accepted(self):
        f = Fixture(**{"game/x.ecs.toml": """[[component]]
            name = "Wallet"
            contexts = ["Meta"]
            saved = true
            fields = [{ name = "amounts", type = "map<string, double>" }, { name = "since", type = "datetime" }]"""})
        self.assertEqual(len(f.model().contexts["Meta"].components), 1)


    def test_a_shared_record_is_held_by_pointer(self):
        f = Fixture(**{"game/x.ecs.toml": """[[record]]
            name = "Entry"
            fields = [{ name = "amount", type = "double" }]

            [[component]]
            name = "Wallet"
            contexts = ["Meta"]
            fields = [{ name = "entries", type = "map<string, shared<Entry>>" }]"""})
        f.generate()
        self.assertIn("OrderedMap<std::string, std::shared_ptr<Entry>> entries;", f.read("generated/game/x.ecs.h"))

    def test_an_object_is_declared_with_the_key_it_is_defined_with(self):
        f = Fixture(**{"game/x.ecs.toml": """[[component]]
            name = "Look"
            contexts = ["Game"]
            fields = [{ name = "sprite", type = "object<struct engine::Sprite>" },
                      { name = "go", type = "object<engine::GameObject>" },
                      { name = "view", type = "object<class IslandView>" }]"""})
        f.generate()
        header = f.read("generated/game/x.ecs.h")
        self.assertIn("namespace engine {\nstruct Sprite;\n}", header)
        self.assertIn("namespace engine {\nclass GameObject;\n}", header)
        self.assertIn("class IslandView;", header)
        self.assertIn("engine::Ref<engine::Sprite> sprite;", header)

    def test_a_run_time_field_is_public_and_stays_out_of_json(self):
        f = Fixture(**{"game/x.ecs.toml": """[[external]]
            name = "Flight"
            header = "game/Flight.h"
            kind = "class"

            [[record]]
            name = "Entry"
            fields = [{ name = "amount", type = "double" },
                      { name = "flights", type = "list<shared<Flight>>", runtime = true }]"""})
        f.generate()
        header = f.read("generated/game/x.ecs.h")
        self.assertIn("std::vector<std::shared_ptr<Flight>> flights;", header)
        self.assertNotIn("private:", header)
        self.assertNotIn('"flights"', f.read("generated/game/x.ecs.cpp"))

    def test_a_saved_component_cannot_hold_a_run_time_field(self):
        f = Fixture(**{"game/x.ecs.toml": """[[component]]
            name = "Wallet"
            contexts = ["Meta"]
            saved = true
            fields = [{ name = "note", type = "string", runtime = true }]"""})
        with self.assertRaisesRegex(ecsgen.SchemaError, "run-time field note"):
            f.model()


class Dumps(unittest.TestCase):
    def test_the_dump_writes_every_public_field_and_the_save_form_stays(self):
        f = Fixture(**{"game/x.ecs.toml": """[[record]]
            name = "Leg"
            fields = [{ name = "to", type = "entity<Game>" }, { name = "secret", type = "string", file_only = true }]

            [[component]]
            name = "Route"
            contexts = ["Game", "Config"]
            fields = [{ name = "legs", type = "list<Leg>" },
                      { name = "view", type = "object<engine::GameObject>" },
                      { name = "onArrive", type = "function" },
                      { name = "schedule", type = "cron" },
                      { name = "note", type = "string", runtime = true }]"""})
        f.generate()
        dump = f.read("generated/GameComponentsDumps.cpp")
        self.assertIn('j["to"] = dump.Entity(value.to.creationIndex());', dump)
        self.assertNotIn('"secret"', dump)
        self.assertIn('DumpRecord_Leg(e0, dump)', dump)
        self.assertIn('dump.Object(static_cast<const void*>(value.view.get()), "engine::GameObject")', dump)
        self.assertIn('j["onArrive"] = DumpFunction(value.onArrive);', dump)
        self.assertIn('j["schedule"] = DumpCron(value.schedule);', dump)
        self.assertIn('j["note"] = JsonWrite(value.note);', dump)
        self.assertIn("std::span<const ComponentDumpWrite> GameComponentDumps();", f.read("generated/ComponentDumps.h"))
        self.assertNotIn("ConfigComponentDumps", f.read("generated/ComponentDumps.h"))
        codec = f.read("generated/game/x.ecs.cpp")
        self.assertNotIn('"note"', codec)
        self.assertNotIn('"onArrive"', codec)


class LoadingSteps(unittest.TestCase):
    def test_derived_fields_are_converted_before_the_hand_written_step(self):
        f = Fixture(**{"game/shop/shop.ecs.toml": """
            [[component]]
            name = "Offer"
            contexts = ["Config"]
            load = "LoadOffer"
            fields = [
              { name = "script", type = "string", file_only = true },
              { name = "functions", type = "list<function>", from = "script" },
              { name = "cost", type = "string", file_only = true },
              { name = "costs", type = "map<int, double>", from = "cost", by_load = true },
              { name = "pool", type = "array<string>", file_only = true },
              { name = "poolFunctions", type = "list<function>", from = "pool", skip_dash = true },
            ]"""})
        f.generate()
        source = f.read("generated/game/shop/shop.ecs.cpp")
        self.assertIn("config_text::DeriveFromText(component.script, component.functions);", source)
        self.assertIn("config_text::DeriveFromTextSkippingDash(component.pool, component.poolFunctions);", source)
        self.assertNotIn("component.costs", source)
        codecs = f.read("generated/ConfigComponentsCodecs.cpp")
        self.assertIn("DeriveFields(component); LoadOffer(component);", codecs)


class TextForms(unittest.TestCase):
    def test_a_text_form_becomes_the_components_own_text(self):
        f = Fixture(**{"core/ids.ecs.toml": """
            [[component]]
            name = "Tag"
            contexts = ["Config"]
            text = "Tags={tags}"
            fields = [{ name = "tags", type = "string", file_only = true }]

            [[component]]
            name = "Position"
            contexts = ["Game"]
            fields = [{ name = "value", type = "vec3" }]"""})
        f.generate()
        header = f.read("generated/core/ids.ecs.h")
        self.assertIn("std::string TextForm() const override;", header)
        self.assertEqual(header.count("TextForm() const override"), 1)
        source = f.read("generated/core/ids.ecs.cpp")
        self.assertIn('std::string TagComponent::TextForm() const { return "Tags=" + tags; }', source)


class Setters(unittest.TestCase):
    def test_a_text_is_taken_as_a_view_and_copied_into_the_taken_instance(self):
        f = Fixture(**{"game/world/labels.ecs.toml": """
            [[component]]
            name = "Label"
            contexts = ["Game", "Meta"]
            unique = ["Meta"]
            fields = [{ name = "text", type = "string" },
                      { name = "aliases", type = "list<string>" },
                      { name = "note", type = "optional<string>" },
                      { name = "count", type = "int" }]
        """})
        f.generate()
        taken = "std::string_view newText, std::vector<std::string> newAliases, std::optional<std::string> newNote, " \
                "int32_t newCount"
        self.assertIn("virtual void AddLabel(%s) = 0;" % taken, f.read("generated/SharedEntityInterfaces.h"))
        self.assertIn("void ReplaceLabel(%s) override;" % taken, f.read("generated/GameEntity.h"))
        context = f.read("generated/MetaContext.h")
        self.assertIn("MetaEntity* SetLabel(%s);" % taken, context)
        source = f.read("generated/game/world/labels.ecs.cpp")
        for verb in ("Add", "Replace"):
            body = source[source.index("void GameEntity::%sLabel(" % verb):]
            body = body[:body.index("\n}\n")]
            # Only the text keeps the instance's room; containers and values move in.
            self.assertIn("component->text.assign(newText);", body)
            self.assertIn("component->aliases = std::move(newAliases);", body)
            self.assertIn("component->note = std::move(newNote);", body)
            self.assertIn("component->count = std::move(newCount);", body)
        self.assertIn("entity->AddLabel(newText, std::move(newAliases), std::move(newNote), std::move(newCount));",
                      source)


class Indices(unittest.TestCase):
    def test_each_declared_index_name_is_one_constant(self):
        f = Fixture(**{"core/ids.ecs.toml": """
            [[component]]
            name = "Id"
            contexts = ["Game", "Config"]
            fields = [{ name = "id", type = "string", index = [
                { context = "Game", kind = "primary", name = "UniqueId" },
                { context = "Config", kind = "primary", name = "UniqueId" } ] }]
            [[component]]
            name = "Grid"
            contexts = ["Game"]
            fields = [{ name = "level", type = "int", index = { context = "Game", kind = "multi" } }]
        """})
        f.generate()
        names = [line.strip() for line in f.read("generated/DeclaredEntityIndexNames.h").splitlines()
                 if "static constexpr" in line]
        self.assertEqual(names, ['static constexpr std::string_view Grid = "Grid";',
                                 'static constexpr std::string_view UniqueId = "UniqueId";'])


class Outputs(unittest.TestCase):
    def test_listed_outputs_are_exactly_the_files_written(self):
        f = Fixture(**{"game/tasks/tasks.ecs.toml": """
            [[component]]
            name = "Task"
            contexts = ["Quest"]
            fields = [{ name = "current", type = "double" }]
        """})
        listed = sorted(ecsgen.outputs(f.model()))
        written = sorted(ecsgen.generate(f.model(), os.path.join(f.root, "out")))
        self.assertEqual(listed, written)


if __name__ == "__main__":
    unittest.main()
