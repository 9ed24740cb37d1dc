"""Live content that recurs: every dated record must be live, or come round
again, at any date of the two years from --today.

The dated fields are found in the configuration schemas (every cron, epoch
and date field of a component of the configuration context), and each is
judged the way the game reads it:
- an event (LiveInGameEventConfig) named by an enabled rotation takes its
  dates from the rotation: a period ends every `nextEventDays` from
  `rotationFirstEventEndDateEpoch` and holds the event at the period's index
  (EventRotationExtensions::GetNextEventEndDate); the daily live event is
  dated when the player starts it; any other event lives from
  `startDateEpoch` for `duration` seconds and never again;
- the season pass runs the season whose dates hold now, so the seasons
  together must reach the end of the two years;
- a timed shop product is never offered again after its end time;
- the airdrop runs inside its window from `airdropStartEpoch`;
- a cron must read and fire within the two years (platform/cron semantics).
A dated component this check does not know fails it, so a new kind of date
is judged the day it is added.
"""

import datetime
import os
import tomllib

from .cron import Cron, CronError
from .loader import CODE_FOLDERS

EXEMPT = {}

UTC = datetime.timezone.utc
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=UTC)
DATED_TYPES = ("cron", "datetime", "optional<datetime>")

# Components whose dates are judged below; the others may only hold crons.
JUDGED = ("EventRotationConfig", "LiveInGameEventConfig", "SeasonPassConfig", "TimedShopProductConfig",
          "AirdropConfig")


def check(content, report):
    today = datetime.datetime(content.today.year, content.today.month, content.today.day, tzinfo=UTC)
    window = Window(today)
    schemas = _dated_fields(content)
    for component, (path, line, fields) in sorted(schemas.items()):
        dates = [f for f in fields if f["type"] != "cron"]
        if dates and component not in JUDGED:
            report.add(path, line, component,
                       "%s dates its records by %s, which the content check does not judge yet"
                       % (component, ", ".join(f["name"] for f in dates)))
        for field in fields:
            if field["type"] == "cron" and field.get("from"):
                _crons(content, report, window, component, field["from"])
    _events(content, report, window)
    _seasons(content, report, window)
    _timed_products(content, report, window)
    _airdrop(content, report, window)


class Window:
    """The two years judged, from the start of `today` (UTC)."""

    def __init__(self, today):
        self.start = today
        try:
            self.end = today.replace(year=today.year + 2)
        except ValueError:  # 29 February
            self.end = today.replace(year=today.year + 2, day=28)

    def text(self):
        return "%s to %s" % (_day(self.start), _day(self.end))


def _day(instant):
    return instant.strftime("%Y-%m-%d")


def _epoch(seconds):
    """A configured epoch as the game reads it: none unless above 0."""
    if not isinstance(seconds, (int, float)) or seconds <= 0:
        return None
    return EPOCH + datetime.timedelta(seconds=seconds)


def _seconds(value):
    return float(value) if isinstance(value, (int, float)) else 0.0


def _dated_fields(content):
    """{component: (schema path, line, [dated fields])} of the configuration context."""
    found = {}
    for folder in CODE_FOLDERS:
        base = os.path.join(content.root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(".ecs.toml"):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, "rb") as f:
                    raw = f.read()
                schema = tomllib.loads(raw.decode("utf-8"))
                text = raw.decode("utf-8")
                for component in schema.get("component", []):
                    if "Config" not in component.get("contexts", []):
                        continue
                    fields = [f for f in component.get("fields", []) if f.get("type") in DATED_TYPES]
                    if fields:
                        at = text.find('name = "%s"' % component["name"])
                        found[component["name"]] = (os.path.relpath(path, content.root),
                                                    text.count("\n", 0, max(at, 0)) + 1, fields)
    return found


def _crons(content, report, window, component, field):
    for record in content.records_with(component):
        text = record.get(component, field)
        if not isinstance(text, str) or not text.strip():
            continue
        line = record.line(component, field)
        try:
            cron = Cron(text)
        except CronError as e:
            report.add(record.file.path, line, record.id,
                       "%s: %s.%s %r does not read as a cron (%s): it never fires" % (record.id, component, field,
                                                                                      text, e))
            continue
        if cron.next_after(window.start, window.end) is None:
            report.add(record.file.path, line, record.id,
                       "%s: %s.%s %r never fires from %s" % (record.id, component, field, text, window.text()))


# Events.

def _next_end(first, days, current):
    """EventRotationExtensions::GetNextEventEndDate: (end, index)."""
    elapsed = (current - first).total_seconds() / 86400.0
    k = int(elapsed / days)  # truncated toward zero
    candidate = first + datetime.timedelta(days=days * k)
    if current > candidate:
        return candidate + datetime.timedelta(days=days), k + 1
    return candidate, k + 1


def _rotations(content, report, window):
    """{event id: rotation id} of the events the enabled rotations bring round within the window."""
    covered = {}
    for rotation in content.records_with("EventRotationConfig"):
        config = rotation.get("EventRotationConfig")
        if not isinstance(config, dict) or not config.get("isEnabled"):
            continue
        ids = [i for i in config.get("eventIds") or [] if isinstance(i, str)]
        days = config.get("nextEventDays")
        line = rotation.line("EventRotationConfig")
        if not ids or not isinstance(days, int) or days <= 0:
            report.add(rotation.file.path, line, rotation.id,
                       "%s: a rotation needs events and a positive nextEventDays; the game refuses it" % rotation.id)
            continue
        first = _epoch(config.get("rotationFirstEventEndDateEpoch")) or datetime.datetime(1, 1, 1, tzinfo=UTC)
        live = {}
        for id in ids:
            event = content.records.get(id)
            if event is None or not isinstance(event.get("LiveInGameEventConfig"), dict):
                report.add(rotation.file.path, rotation.line("EventRotationConfig", "eventIds", id), rotation.id,
                           "%s: the rotation's event %s has no live dates, so the rotation never creates it"
                           % (rotation.id, id))
                continue
            live[id] = event.get("LiveInGameEventConfig")
        # Each event lives until its period's end and the next is made then.
        at = window.start
        seen = set()
        while at <= window.end:
            end, index = _next_end(first, days, at)
            id = ids[index % len(ids)]
            if id in live:
                duration = _seconds(live[id].get("duration"))
                start = end - datetime.timedelta(seconds=duration + _seconds(live[id].get("teaserDuration")))
                if duration > 0 and start <= window.end and end > window.start:
                    seen.add(id)
            at = max(end, at) + datetime.timedelta(seconds=1)
        for id in live:
            if id in seen:
                covered[id] = rotation.id
            else:
                report.add(rotation.file.path, rotation.line("EventRotationConfig", "eventIds", id), rotation.id,
                           "%s: the rotation's event %s is not live in any of its periods from %s"
                           % (rotation.id, id, window.text()))
    return covered


def _events(content, report, window):
    covered = _rotations(content, report, window)
    daily = {r.get("DailyLiveInGameEventConfig", "eventId") for r in content.records_with("DailyLiveInGameEventConfig")}
    for event in content.records_with("LiveInGameEventConfig"):
        if event.id in covered or event.id in daily:
            continue
        live = event.get("LiveInGameEventConfig")
        if not isinstance(live, dict):
            continue
        _fixed(report, window, event, event.line("LiveInGameEventConfig", "startDateEpoch"),
               _epoch(live.get("startDateEpoch")), live.get("duration"),
               "in no rotation and not the daily live event", "it never comes round again")


def _fixed(report, window, record, line, start, seconds, alone, after):
    """A window from `start` for `seconds` that nothing repeats: it must last to the end of the two years."""
    if start is None:
        report.add(record.file.path, line, record.id, "%s: no start date, %s: %s" % (record.id, alone, after))
        return
    end = start + datetime.timedelta(seconds=_seconds(seconds))
    if end < window.end:
        report.add(record.file.path, line, record.id,
                   "%s: dated %s to %s, %s: after %s %s (judged from %s)"
                   % (record.id, _day(start), _day(end), alone, _day(end), after, window.text()))
    elif start > window.end:
        report.add(record.file.path, line, record.id,
                   "%s: first dated %s, after the two years judged (%s)" % (record.id, _day(start), window.text()))


# The season pass, timed products and the airdrop.

def _seasons(content, report, window):
    seasons = []
    for season in content.records_with("SeasonPassConfig"):
        config = season.get("SeasonPassConfig")
        if not isinstance(config, dict):
            continue
        start = _epoch(config.get("startDateEpoch")) or datetime.datetime(1, 1, 1, tzinfo=UTC)
        end = _epoch(config.get("endDateEpoch"))
        if end is None or end < start:
            report.add(season.file.path, season.line("SeasonPassConfig", "endDateEpoch"), season.id,
                       "%s: the season ends before it starts and never runs" % season.id)
            continue
        seasons.append((end, start, season))
    if not seasons:
        return
    seasons.sort(key=lambda s: (s[0], s[1]))
    # Seasons that run within the two years, the last one first.
    running = [s for s in seasons if s[1] <= window.end and s[0] >= window.start]
    end, start, last = seasons[-1]
    if end < window.end or not running:
        report.add(last.file.path, last.line("SeasonPassConfig", "endDateEpoch"), last.id,
                   "%s: the last season runs %s to %s and no season follows it, so there is no season pass "
                   "after %s (judged from %s)" % (last.id, _day(start), _day(end), _day(end), window.text()))


def _timed_products(content, report, window):
    for product in content.records_with("TimedShopProductConfig"):
        end = _epoch(product.get("TimedShopProductConfig", "endTimeEpoch"))
        if end is not None and end < window.end:
            report.add(product.file.path, product.line("TimedShopProductConfig", "endTimeEpoch"), product.id,
                       "%s: the product's end time is %s; after it the shop never offers it again (judged from %s)"
                       % (product.id, _day(end), window.text()))


def _airdrop(content, report, window):
    for record in content.records_with("AirdropConfig"):
        config = record.get("AirdropConfig")
        _fixed(report, window, record, record.line("AirdropConfig", "airdropStartEpoch"),
               _epoch(config.get("airdropStartEpoch")), config.get("airdropDuration"),
               "the airdrop's one window", "the airdrop stays expired")
