"""What the shipped content names: every reference a record, a template,
a scene, the tutorial or the code makes to a record, a template or a
transition, with the place it is written and what it must name.

A reference is a `Ref`: the file and line it is written on, the node that
holds it ("r:<record id>", "t:<template path>", "s:<scene>", "p:<panel
base>", "a:<dialogue or settings asset>", "tutorial", "code:<file>"), the
kind of thing it names and the name.

    record      a configuration record; `need` lists the components of
                which the record must hold one (empty: any record)
    tag         the records carrying a tag; `need` as for a record
    template    an object template (path from Templates/, no suffix)
    panelbase   a panel base (PanelBases/<name>)
    asset       a dialogue, an actor or a settings file, by its path
    transition  a screen of the UI scene's transition module
    function    a script function the script table registers
    keyed       the record whose component field (`need`: component,
                field) holds the name: a key of a configuration index
    building    a camp building of the worlds whose unlock table names it
    store       a product of the local store's catalogue

`opens` is False for a reference that names a thing without being a way to
reach it (a map building listed by the progression is opened through its
view on the map, not through the list), so the unreachable kind follows
only the others. Which fields hold ids of what is read off the components'
schemas (`*.ecs.toml`) and the code that reads them; the tables below are
that reading, one line per field.
"""

import json
import os
import re

from .loader import strings

EMPTY = ("", "-")

CUR = ("record", ("CurrencyConfig",))
PRODUCT = ("record", ("ShopProductConfig",))
PLANT = ("record", ("PlantConfig",))
SCRIPT = ("script", ())
NAME = ("record", ())


def rec(*components):
    return ("record", tuple(components))


def tag(*components):
    return ("tag", tuple(components))


def mention(target):
    """A reference that names without opening."""
    return target + ("mention",)


# Component -> [(field path, target)]. A path walks the component's JSON:
# "a.b" a field, "[]" every element of an array, "{}" every value of a map,
# "{k}" every key of a map; "," splits a text that lists several names.
FIELDS = {
    "AdConfig": [("interstitialReward", SCRIPT)],
    "AirdropConfig": [("airdropRewardProductIdPool[]", PRODUCT)],
    "BalloonConfig": [("offerTypes{}.offers[]", PRODUCT)],
    "BazaarConfig": [("products{}.rewardPool[].reward", SCRIPT), ("mysteryRewards[]", SCRIPT)],
    "BuildingUnlockConfig": [
        ("unlocks[].buildingId", ("building", ())),
        ("unlocks[].rewards", SCRIPT),
        ("unlocks[].uiPlant", PLANT),
    ],
    "ButterflyEventConfig": [("rewardScripts[]", SCRIPT)],
    "ChainOfferData": [("offers{}.offers[]", rec("ChainOffersConfig"))],
    "ChainOffersConfig": [("shopProductIds[]", PRODUCT)],
    "ChapterConfig": [
        ("nextChapterId", rec("ChapterConfig")),
        ("rewardScript", SCRIPT),
        ("tasks{}.completeCostCurrency", CUR),
        ("tasks{}.rewardScript", SCRIPT),
    ],
    "CollectEventConfig": [
        ("currencyId", CUR),
        ("maxPiece[].costCurrency", CUR),
        ("exchanges[].reward", SCRIPT),
    ],
    "CombatPowerUpConfig": [("activateFuncScript", SCRIPT)],
    "CurrencyConfig": [("shopCategory", rec("ShopCategory"))],
    "CurrencyShopProductConfig": [("cost[]", ("cost", ()))],
    "DailyLiveInGameEventConfig": [("eventId", rec("InGameEventConfig"))],
    "DailyRewardConfig": [("chestRewardPool[]", SCRIPT), ("dayRewardPool{}[]", SCRIPT)],
    "DailyShopConfig": [("rarities{}.costCurrency", CUR)],
    "DarkestDungeonConfig": [
        ("normalRewards[].rewardFunc", SCRIPT),
        ("magicalRewards[].rewardFunc", SCRIPT),
        ("superRewards[].rewardFunc", SCRIPT),
        ("goodRewards[].rewardFunc", SCRIPT),
        ("rooms[].roomFunc", SCRIPT),
        ("rooms[].conditionFuncs", SCRIPT),
    ],
    "DoubleSeedConfig": [("tokenId", rec("TokenPieceConfig"))],
    "GiantBoosterConfig": [("tokenId", rec("TokenPieceConfig"))],
    "SeedRainConfig": [("tokenId", rec("TokenPieceConfig"))],
    "DungeonConfig": [
        ("worldId", rec("WorldConfig")),
        ("enemies[].pool{k}", rec("EnemyConfig")),
        ("rewards", SCRIPT),
    ],
    "DungeonEventConfig": [
        ("levels{}.free", SCRIPT),
        ("levels{}.paid", SCRIPT),
        ("levels{}.paidCurrency", CUR),
        ("offerIds[][]", PRODUCT),
    ],
    "DungeonSkillConfig": [("skillFunction[]", SCRIPT), ("skillConditionFunc", SCRIPT)],
    "EnemyConfig": [("initFuncScript", SCRIPT), ("onKilled", SCRIPT)],
    "EnergyConfig": [("paidEnergyCurrency", CUR)],
    "EventRotationConfig": [("eventIds[]", rec("InGameEventConfig")), ("lastRewardRotation[]", SCRIPT)],
    "FortuneWheelConfig": [("rewards[]", SCRIPT), ("paidCurrency", CUR)],
    "FundConfig": [
        ("levels{}[]", SCRIPT),
        ("stageIaps[]", ("store", ())),
        ("trigger", SCRIPT),
        ("init", SCRIPT),
    ],
    "GeneralItemData": [
        ("itemType{}.blueprintCurrency", CUR),
        ("itemType{}.rarityData", rec("RarityData")),
        ("itemType{}.upgradeData", rec("ItemUpgradeConfig")),
    ],
    "GoldenBushConfig": [("paidCostCurrency", CUR)],
    "HeroBotConfig": [("unlockedFuncScript", SCRIPT)],
    "HeroUpgradeConfig": [("skills[].unlockCostCurrency", CUR), ("skills[].function", SCRIPT)],
    "IAPConfig": [("bundleId", ("store", ())), ("notDiscountedBundleId", ("store", ()))],
    "InGameEventConfig": [
        ("unlockFuncScript", SCRIPT),
        ("enterFuncScript", SCRIPT),
        # The collect event names its exchange table where a world would be.
        ("worldId", rec("WorldConfig", "CollectEventConfig")),
        ("entranceFeeCurrency", CUR),
        ("participationRewardScript", SCRIPT),
        ("onStartScript", SCRIPT),
        ("onEndScript", SCRIPT),
    ],
    "InviteRewardConfig": [("inviteRewardPool{}[]", SCRIPT)],
    "IslandPassConfig": [("purchaseRewardScript", SCRIPT), ("dailyRewardScript", SCRIPT)],
    "ItemChestConfig": [("weights{}.tags{k}", tag("ItemConfig"))],
    "ItemConfig": [
        ("rarityEffects{}.effect", rec("ItemEffectConfig")),
        ("passiveEffect", rec("ItemEffectConfig")),
    ],
    "ItemEffectConfig": [("trigger", SCRIPT), ("effect", SCRIPT)],
    "ItemSet": [("setId", rec("ItemSetConfig"))],
    "ItemSetConfig": [("effectId", rec("ItemEffectConfig"))],
    "ItemUpgradeConfig": [("levels[].currency", CUR)],
    "LevelConfig": [("freeRewards{k}", rec("LevelRewards")), ("paidRewards{k}", rec("LevelRewards"))],
    "LevelRewards": [("rewardScript", SCRIPT), ("extraRewardScript", SCRIPT), ("costCurrency", CUR)],
    "MapBuildingConfig": [
        ("buildCostCurrency", CUR),
        ("buildSkipCostCurrency", CUR),
        ("createdFuncScript", SCRIPT),
        ("initFuncScript", SCRIPT),
        ("onBuiltFuncScript", SCRIPT),
        ("onTappedFuncScript", SCRIPT),
    ],
    # A building listed here is built and opened through its view on the map.
    "MapProgressionConfig": [("levels[].rewards", SCRIPT), ("levels[].buildings,", mention(rec("MapBuildingConfig")))],
    "MiniGameConfig": [("currency", CUR)],
    "OfferSegmentationConfig": [
        ("recencyScript", SCRIPT),
        ("frequencyScript", SCRIPT),
        ("monetaryScript", SCRIPT),
        ("ageScript", SCRIPT),
        ("offers[][]", PRODUCT),
    ],
    "PirateOfferConfig": [("offers[]", PRODUCT)],
    "PlayerLevelConfig": [("levels[].reward", SCRIPT)],
    "PlinkoConfig": [("progression[].poolId", rec("PlinkoRewardConfig"))],
    "PlinkoRewardConfig": [("rewards[]", SCRIPT)],
    "PremiumLandConfig": [("spawnData{}.objectId", rec("Prefab")), ("spawnData{}.currencyId", SCRIPT)],
    "PremiumSeaConfig": [("seaCrateContents[]", SCRIPT)],
    "ProducerConfig": [("products[]", rec("ProductConfig"))],
    "ProductConfig": [("ingredients[]", rec("PlantConfig", "ProductConfig"))],
    "ProductionBoosterNPCConfig": [("costCurrency", CUR)],
    "ProjectileConfig": [("movementScript", SCRIPT), ("onCreateScript", SCRIPT), ("onHitScript", SCRIPT)],
    "RadioStationConfig": [("rewards[]", SCRIPT)],
    "RewardProgressionConfig": [("levels[].rewards", SCRIPT)],
    "RoadBoardRewardPool": [("pools{}[]", SCRIPT)],
    "SeaCrateConfig": [("paidCostCurrency", CUR)],
    "SeasonPassConfig": [("bonus", SCRIPT)],
    "ShopCategory": [("bundles[]", PRODUCT)],
    "ShopProductConfig": [
        ("content", SCRIPT),
        ("trigger", SCRIPT),
        ("purchasableFuncScript", SCRIPT),
        ("rewardChestId", rec("ItemChestConfig", "ShopProductConfig")),
    ],
    "SurveyConfig": [("surveyRewardScript", SCRIPT)],
    "TaskConfig": [("script", SCRIPT), ("rewardScript", SCRIPT)],
    "TasksConfig": [("tasks[]", rec("TaskConfig")), ("rewards[].rewardScript", SCRIPT)],
    "TokenPieceConfig": [("unlockFuncScript", SCRIPT)],
    # A floor names its pools by their rarity, the pools' index key.
    "TreasureMineConfig": [
        ("floors{}.rewardPoolWeights{k}", ("keyed", ("TreasureMineRewardPoolConfig", "rarity"))),
        ("floors{}.predefinedRewardPools[]", ("keyed", ("TreasureMineRewardPoolConfig", "rarity"))),
    ],
    "TreasureMineRewardPoolConfig": [("rewards{}", SCRIPT)],
    "WorldConfig": [
        ("currency", CUR),
        ("spawnPlantFuncScript", SCRIPT),
        ("orderFuncScript", SCRIPT),
        ("boardFuncScript", SCRIPT),
        ("initFuncScript", SCRIPT),
        ("goals[].goalFuncScript", SCRIPT),
        ("goals[].goalCompletedFuncScript", SCRIPT),
        ("canEvent", rec("ButterflyEventConfig")),
        ("buildingData", rec("BuildingUnlockConfig")),
        ("shopCategories[]", rec("ShopCategory")),
        ("transitionId", ("transition", ())),
        ("heroBotDataId", rec("HeroBotConfig")),
    ],
}

# (script function, argument) -> target. An argument may hold one name or a list.
ARGS = {
    ("AddCurrency", "currency"): CUR,
    ("AddInfiniteCurrency", "currency"): rec("InfiniteCurrencyConfig"),
    ("AddItem", "itemId"): rec("ItemConfig"),
    ("AddTaskSetPoint", "id"): rec("TasksConfig"),
    ("CollectMaterialWorldGoal", "materialIds"): PLANT,
    ("CompleteChainOffer", "offerId"): rec("ChainOffersConfig"),
    ("CreateFlashOffer", "offerIds"): PRODUCT,
    ("CreatePet", "id"): rec("PetConfig", "WorkerConfig"),
    ("CreateProjectile", "id"): rec("ProjectileConfig"),
    ("DiamondMineCompleted", "currencyId"): CUR,
    ("DiamondMineCompleted", "materialId"): PLANT,
    ("DropCurrency", "id"): CUR,
    ("DropItem", "id"): rec("ItemConfig"),
    ("EarnCurrencyTask", "currency"): CUR,
    ("EnterWorld", "worldId"): rec("WorldConfig"),
    ("ExpireShopProduct", "id"): PRODUCT,
    ("ExpiredAndNotActiveShopProduct", "productId"): PRODUCT,
    ("ExtendIslandPass", "passId"): rec("IslandPassConfig"),
    ("FixedMaterial", "ids"): PLANT,
    ("GetBoardByLevel", "configId"): rec("BoardConfig"),
    ("GetDynamicGoldAmount", "tag"): tag("ShopProductConfig"),
    ("GetItemChestRarity", "definition"): rec("ItemChestConfig"),
    ("GetItemChestTag", "definition"): rec("ItemChestConfig"),
    ("GetOrderByLevel", "configId"): rec("OrderConfig"),
    ("MultipleRangedAttacker", "projectileId"): rec("ProjectileConfig"),
    ("NoActiveOffer", "tag"): tag("ShopProductConfig"),
    ("NotPurchasedShopProduct", "productId"): PRODUCT,
    ("NotPurchasedShopProductWithTag", "tag"): tag("ShopProductConfig"),
    ("OnProductPurchasedTrigger", "id"): PRODUCT,
    ("RandomItem", "tag"): tag("ItemConfig"),
    ("RandomMaterialByLevel", "tag"): tag("PlantConfig"),
    ("RandomMaterials", "ids"): PLANT,
    ("RandomPlayerItem", "tag"): tag("ItemConfig"),
    ("RangedAttacker", "projectileId"): rec("ProjectileConfig"),
    ("SpawnEnemy", "id"): rec("EnemyConfig"),
    ("SpendCurrencyTask", "currency"): CUR,
    ("UnlockFundStage", "fundId"): rec("FundConfig"),
    ("UnlockIslandPass", "passId"): rec("IslandPassConfig"),
    # "V" stands for its text; the premium land's spawners name currencies with it.
    ("V", "text"): CUR,
}

# Template component -> {field: target}: the ids a view names.
TEMPLATE_FIELDS = {
    "CurrencyViewModel": {"currencyId": CUR},
    "DungeonStartPowerUpItem": {"id": rec("CombatPowerUpConfig")},
    "IslandViewController": {"id": rec("WorldConfig", "LevelConfig")},
    "MapBuildingViewController": {"id": rec("MapBuildingConfig")},
    "RoadBoardTile": {"rewardPool": rec("RoadBoardRewardPool")},
    "TaskSetViewModel": {"id": rec("TasksConfig")},
}

# Keys of the tutorial's conditions that name records.
TUTORIAL_FIELDS = {"worldId": rec("WorldConfig"), "plantId": PLANT, "configId": rec("ProducerConfig")}

# Folders of the other JSON assets the content names by path.
ASSET_FOLDERS = ("Dialogue", "Settings")


class Ref:
    __slots__ = ("file", "line", "owner", "kind", "name", "need", "opens", "where", "field")

    def __init__(self, file, line, owner, kind, name, need=(), opens=True, where="", field=""):
        self.file = file
        self.line = line
        self.owner = owner
        self.kind = kind
        self.name = name
        self.need = need
        self.opens = opens
        self.where = where
        # "Component.field.path" of a record's reference, for an exemption in one place.
        self.field = field

    def place(self):
        """The key that names this reference alone: "record.Component.field=id"."""
        return "%s.%s=%s" % (self.owner.split(":", 1)[1], self.field, self.name)

    def __repr__(self):
        return "Ref(%s:%d %s -> %s %r)" % (self.file, self.line, self.owner, self.kind, self.name)


# Scripts.

CALL = re.compile(r"#(\w+)\(")


def script_calls(text):
    """(name, arguments) of every call in a script text, nested calls included;
    `arguments` is the call's JSON arguments with each nested call as the
    string "#call", or None where they do not read. Calls are found as the
    script language finds them: "#" and a name, then the text to the matching
    ")"."""
    found = []
    _scan(text, found)
    return found


def _close(text, open_at):
    depth = 0
    for i in range(open_at + 1, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            if depth == 0:
                return i
            depth -= 1
    return -1


def _scan(text, found):
    """Appends the calls of `text` to `found` and returns the text with each
    call replaced by "#call"."""
    flat, at = [], 0
    while True:
        m = CALL.search(text, at)
        if not m:
            flat.append(text[at:])
            return "".join(flat)
        close = _close(text, m.end() - 1)
        if close < 0:
            found.append((m.group(1), None))
            flat.append(text[at:])
            return "".join(flat)
        inner = _scan(text[m.end():close], found)
        try:
            arguments = json.loads("{" + inner + "}")
        except ValueError:
            arguments = None
        found.append((m.group(1), arguments))
        flat.append(text[at:m.start()] + '"#call"')
        at = close + 1


# Paths through a component.

def walk(value, path):
    """(value, key path) of what a field path reaches in a component's JSON."""
    steps = path.split(".")
    out = [(value, ())]
    for step in steps:
        name = re.match(r"[^\[{]*", step).group(0)
        marks = step[len(name):]
        nxt = []
        for v, keys in out:
            if name:
                if not isinstance(v, dict) or name not in v:
                    continue
                v, keys = v[name], keys + (name,)
            items = [(v, keys)]
            i = 0
            while i < len(marks):
                if marks.startswith("[]", i):
                    items = [(e, k + (n,)) for x, k in items if isinstance(x, list) for n, e in enumerate(x)]
                    i += 2
                elif marks.startswith("{k}", i):
                    items = [(kk, k + (kk,)) for x, k in items if isinstance(x, dict) for kk in x]
                    i += 3
                elif marks.startswith("{}", i):
                    items = [(e, k + (kk,)) for x, k in items if isinstance(x, dict) for kk, e in x.items()]
                    i += 2
                else:
                    i += 1
            nxt.extend(items)
        out = nxt
    return out


# The whole content.

class Index:
    """What the shipped content holds, built once per run."""

    def __init__(self, content):
        self.content = content
        self.templates = set()
        base = os.path.join(content.resources, "Templates")
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(".json"):
                    rel = os.path.relpath(os.path.join(dirpath, name), base)
                    self.templates.add(rel[: -len(".json")].replace(os.sep, "/"))
        self.panelbases = set()
        panel_dir = os.path.join(content.resources, "PanelBases")
        if os.path.isdir(panel_dir):
            self.panelbases = {n[: -len(".json")] for n in os.listdir(panel_dir) if n.endswith(".json")}
        self.scenes = set()
        scene_dir = os.path.join(content.resources, "Scenes")
        if os.path.isdir(scene_dir):
            self.scenes = {n[: -len(".json")] for n in os.listdir(scene_dir) if n.endswith(".json")}
        # The other assets read by path: dialogues and their actors, visual settings.
        self.assets = set()
        for folder in ASSET_FOLDERS:
            base_dir = os.path.join(content.resources, folder)
            for dirpath, dirnames, filenames in os.walk(base_dir):
                dirnames.sort()
                for name in sorted(filenames):
                    if name.endswith(".json"):
                        rel = os.path.relpath(os.path.join(dirpath, name), content.resources)
                        self.assets.add(rel[: -len(".json")].replace(os.sep, "/"))
        self.tags = {}
        for record in content.records.values():
            tags = record.get("Tag", "tags")
            if isinstance(tags, str):
                for t in tags.split(","):
                    self.tags.setdefault(t.strip(), []).append(record)
        self.transitions = self._transitions()
        self.store = self._store()
        self.functions = self._functions()

    def template(self, text):
        """The template a text names, or None."""
        if not isinstance(text, str) or not text:
            return None
        path = text[len("Templates/"):] if text.startswith("Templates/") else text
        return path if path in self.templates else None

    def asset(self, text):
        return text if isinstance(text, str) and text in self.assets else None

    def panelbase(self, text):
        if isinstance(text, str) and text.startswith("PanelBases/") and text[len("PanelBases/"):] in self.panelbases:
            return text[len("PanelBases/"):]
        return None

    def _transitions(self):
        """Transition id -> (file, line) of the UI scene's transition module."""
        found = {}
        if "UI" not in self.scenes:
            return found
        scene = self.content.json("resources/Scenes/UI.json")
        for key, path, value in strings(scene.data):
            if len(path) >= 2 and path[-2] == "transitions.id":
                found.setdefault(value, (scene.path, scene.line_of("transitions.id", value)))
        return found

    def _store(self):
        path = "resources/Store/Catalogue.json"
        if not os.path.exists(os.path.join(self.content.root, path)):
            return set()
        data = self.content.json(path).data
        return {p.get("storeId") for p in data.get("products", []) if isinstance(p, dict)}

    def _functions(self):
        for path, text in self.content.code():
            if path.endswith("ScriptFunctionTable.cpp"):
                return set(re.findall(r'AddFunction<\w+>\("(\w+)"\)', text))
        return set()

    def keyed(self, need, name):
        component, field = need
        return [r for r in self.content.records.values() if r.get(component, field) == name]

    def records_holding(self, need):
        return [r for r in self.content.records.values() if any(c in r.components for c in need)]


def _script_refs(refs, file, line, owner, text, where, field=""):
    for name, arguments in script_calls(text):
        refs.append(Ref(file, line, owner, "function", name, where=where, field=field))
        if not isinstance(arguments, dict):
            continue
        for arg, value in arguments.items():
            target = ARGS.get((name, arg))
            if target is None:
                continue
            values = value if isinstance(value, list) else [value]
            for v in values:
                if isinstance(v, str) and v.strip() not in EMPTY and not v.startswith("#call"):
                    refs.append(Ref(file, line, owner, target[0], v.strip(), target[1],
                                    where="%s of #%s in %s" % (arg, name, where), field=field))


def _cost_refs(refs, file, line, owner, text, where, field=""):
    # "key: amount+currency"
    if not isinstance(text, str) or "+" not in text:
        return
    currency = text.rsplit("+", 1)[1].strip()
    if currency not in EMPTY:
        refs.append(Ref(file, line, owner, "record", currency, CUR[1], where=where, field=field))


class _Cursor:
    """Lines of a record's values, each found after the last one found of the
    same text in the same component, so the rows of a table that repeat a
    value get a line each."""

    def __init__(self, record):
        self.record = record
        self.at = {}

    def line(self, component, value):
        text = self.record.file.text
        start = text.find(json.dumps(component) + ":", self.record._start)
        if start < 0:
            start = self.record._start
        needle = json.dumps(value)
        i = text.find(needle, self.at.get((component, value), start) + 1)
        if i < 0:
            return self.record.line(component, value)
        self.at[(component, value)] = i
        return self.record.file.line_at(i)


def record_refs(content, index):
    refs = []
    for record in content.records.values():
        owner = "r:" + record.id
        file = record.file.path
        cursor = _Cursor(record)
        for component, body in record.components.items():
            for path, target in FIELDS.get(component, ()):
                split = path.endswith(",")
                for value, keys in walk(body, path.rstrip(",")):
                    if not isinstance(value, str) or value.strip() in EMPTY:
                        continue
                    where = "%s.%s of %s" % (component, ".".join(str(k) for k in keys), record.id)
                    line = cursor.line(component, value)
                    kind, need = target[0], target[1]
                    opens = len(target) < 3
                    field = component + "." + re.sub(r"\[\]|\{k?\}|,", "", path)
                    if kind == "script":
                        _script_refs(refs, file, line, owner, value, where, field)
                    elif kind == "cost":
                        _cost_refs(refs, file, line, owner, value, where, field)
                    else:
                        names = [v.strip() for v in value.split(",")] if split else [value.strip()]
                        for name in names:
                            if name not in EMPTY:
                                refs.append(Ref(file, line, owner, kind, name, need, opens, where, field))
        # Templates and panel bases, wherever a record names one.
        for key, path, value in strings(record.components):
            t = index.template(value)
            if t:
                refs.append(Ref(file, record.line(value), owner, "template", t, where=record.id))
            p = index.panelbase(value)
            if p:
                refs.append(Ref(file, record.line(value), owner, "panelbase", p, where=record.id))
            a = index.asset(value)
            if a:
                refs.append(Ref(file, record.line(value), owner, "asset", a, where=record.id))
    return refs


def components_of(value):
    """Every component object of a template or scene, with its type name."""
    if isinstance(value, dict):
        if isinstance(value.get("component"), str):
            yield value
        for v in value.values():
            yield from components_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from components_of(v)


def json_file_refs(content, index, jf, owner):
    refs = []
    for key, path, value in strings(jf.data):
        t = index.template(value)
        if t:
            refs.append(Ref(jf.path, jf.line_of(value), owner, "template", t, where=jf.path))
        a = index.asset(value)
        if a:
            refs.append(Ref(jf.path, jf.line_of(value), owner, "asset", a, where=jf.path))
    for component in components_of(jf.data):
        fields = TEMPLATE_FIELDS.get(component["component"], {})
        for field, target in fields.items():
            value = component.get(field)
            if isinstance(value, str) and value.strip() not in EMPTY:
                line = jf.line_of(component["component"], field, value)
                refs.append(Ref(jf.path, line, owner, target[0], value, target[1],
                                where="%s.%s" % (component["component"], field)))
    return refs


def template_refs(content, index):
    refs = []
    for path in sorted(index.templates):
        jf = content.json("resources/Templates/%s.json" % path)
        refs.extend(json_file_refs(content, index, jf, "t:" + path))
    for name in sorted(index.scenes):
        jf = content.json("resources/Scenes/%s.json" % name)
        refs.extend(json_file_refs(content, index, jf, "s:" + name))
    for name in sorted(index.panelbases):
        jf = content.json("resources/PanelBases/%s.json" % name)
        refs.extend(json_file_refs(content, index, jf, "p:" + name))
    for name in sorted(index.assets):
        jf = content.json("resources/%s.json" % name)
        refs.extend(json_file_refs(content, index, jf, "a:" + name))
    flows = "resources/Tutorial/TutorialFlows.json"
    if os.path.exists(os.path.join(content.root, flows)):
        jf = content.json(flows)
        refs.extend(json_file_refs(content, index, jf, "tutorial"))
        for key, path, value in strings(jf.data):
            target = TUTORIAL_FIELDS.get(key)
            if target and value.strip() not in EMPTY:
                refs.append(Ref(jf.path, jf.line_of(key, value), "tutorial", target[0], value, target[1],
                                where="the tutorial's %s" % key))
    return refs


# The code.

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
TRANSITION_CALLS = re.compile(
    r"\b(?:ChangeGameStateWithTransition|ReturnToMainWorld|LoadMainWorld|RequestMap)\s*\(([^;{}]*?)\)\s*[;-]")
MINI_GAME_ENTER = re.compile(r"\bEnter\s*\(\s*data\s*,[^,]+,\s*\"(\w*)\"")
# The configuration namespaces of the game's own ids; a literal of theirs in
# the code names a record.
ID_SHAPE = re.compile(r"^(?:dv|fg|df|pa)_[a-z0-9_]+$")


def code_literals(content):
    """(path, line, text, offset, file text) of every string literal of the code."""
    cached = getattr(content, "_code_literals", None)
    if cached is None:
        cached = []
        for path, text in content.code():
            line, at = 1, 0
            for m in LITERAL.finditer(text):
                line += text.count("\n", at, m.start())
                at = m.start()
                cached.append((path, line, m.group(1), m.start(), text))
        content._code_literals = cached
    return cached


CONSTANT = re.compile(r"\b(k[A-Z]\w*|[A-Z][A-Z0-9_]+)\s*(?:\{|=)\s*\"([^\"\\\n]*)\"")


def constants_in(text):
    found = {}
    for m in CONSTANT.finditer(text):
        found.setdefault(m.group(1), m.group(2))
    return found


def constants(content):
    """Name -> literal of the code's named text constants."""
    found = getattr(content, "_constants", None)
    if found is None:
        found = {}
        for path, text in content.code():
            for name, value in constants_in(text).items():
                found.setdefault(name, value)
        content._constants = found
    return found


def _scoped(content, scope, name):
    """The constant `scope::name`: declared inside a namespace or class of that name."""
    for path, text in content.code():
        for m in re.finditer(r"\b(?:namespace|class|struct)\s+%s\b[^{;]*\{" % re.escape(scope), text):
            found = constants_in(text[m.end():]).get(name)
            if found is not None:
                return found
    return None


def code_transitions(content):
    """(path, line, id) of every transition the code asks for by name."""
    everywhere = constants(content)
    by_stem = {}
    for path, text in content.code():
        by_stem.setdefault(path.rsplit(".", 1)[0], {}).update(constants_in(text))
    out = []
    for path, text in content.code():
        # A constant of the file itself or of its header wins over one elsewhere.
        near = by_stem.get(path.rsplit(".", 1)[0], {})
        for m in TRANSITION_CALLS.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            args = m.group(1)
            if "TransitionOf(" in args:
                continue  # the world's own transition: the world's record names it
            for lit in re.findall(r'"([^"\\]*)"', args):
                out.append((path, line, lit))
            for scope, ident in re.findall(r"(\w+::)?\b(k[A-Z]\w*)\b", args):
                if scope:
                    value = _scoped(content, scope[:-2], ident)
                else:
                    value = near.get(ident, everywhere.get(ident))
                if value is not None:
                    out.append((path, line, value))
        for m in MINI_GAME_ENTER.finditer(text):
            out.append((path, text.count("\n", 0, m.start()) + 1, m.group(1)))
    return out


def code_refs(content, index):
    """The records and templates the code names, as references of the code."""
    refs = []
    joined = joined_names(content)
    for path, line, text, offset, source in code_literals(content):
        owner = "code:" + path
        if text in content.records:
            refs.append(Ref(path, line, owner, "record", text, where="the code"))
        t = index.template(text)
        if t:
            refs.append(Ref(path, line, owner, "template", t, where="the code"))
        p = index.panelbase(text)
        if p:
            refs.append(Ref(path, line, owner, "panelbase", p, where="the code"))
        a = index.asset(text)
        if a:
            refs.append(Ref(path, line, owner, "asset", a, where="the code"))
        # A path or id the code completes ("Prefabs/Plants/" + kind) reaches every one it can complete to.
        if ("/" in text or text.endswith("_")) and completed(source, offset, text, joined):
            prefix = text[len("Templates/"):] if text.startswith("Templates/") else text
            for t in index.templates:
                if "/" in text and t.startswith(prefix) and t != prefix:
                    refs.append(Ref(path, line, owner, "template", t, where="the code"))
            for rid in content.records:
                if text.endswith("_") and rid.startswith(text) and rid != text:
                    refs.append(Ref(path, line, owner, "record", rid, where="the code"))
    return refs


def joined_names(content):
    """The constants the code joins to more text ("kPrefix + id", "std::string(kPrefix) + id")."""
    found = set()
    for path, text in content.code():
        found.update(re.findall(r"\b(k[A-Z]\w*|[A-Z][A-Z0-9_]+)\b\)?\s*\+(?!\+)", text))
    return found


def completed(source, offset, text, joined):
    """Whether the literal at `offset` is the start of a text the code completes:
    followed by "+", or held by a constant that is."""
    after = source[offset + len(text) + 2: offset + len(text) + 12].lstrip()
    if after.startswith("+"):
        return True
    m = re.search(r"\b(k[A-Z]\w*|[A-Z][A-Z0-9_]+)\s*(?:\{|=)\s*$", source[max(0, offset - 120):offset])
    return m is not None and m.group(1) in joined


def all_refs(content):
    """(Index, every Ref) of the content, built once per run."""
    cached = getattr(content, "_refs", None)
    if cached is None:
        index = Index(content)
        cached = (index, record_refs(content, index) + template_refs(content, index) + code_refs(content, index))
        content._refs = cached
    return cached
