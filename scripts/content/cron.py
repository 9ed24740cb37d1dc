"""Cron schedules read as the game reads them (platform/cron): five fields
(minute hour day-of-month month day-of-week) or six with seconds first, in
UTC; `*`, `n`, `a-b`, `*/s`, `a-b/s`, `a/s` and comma lists; month and
weekday names; weekday 7 is Sunday; a day matches either day field when both
are restricted (a field starting with `*` is unrestricted)."""

import datetime

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
WEEKDAYS = ["SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"]

# name, min, max, end of `*`, names
SECOND = ("second", 0, 59, 59, None)
MINUTE = ("minute", 0, 59, 59, None)
HOUR = ("hour", 0, 23, 23, None)
DAY = ("day-of-month", 1, 31, 31, None)
MONTH = ("month", 1, 12, 12, MONTHS)
WEEKDAY = ("day-of-week", 0, 7, 6, WEEKDAYS)


class CronError(ValueError):
    pass


def _value(token, rule):
    name, low, high, _, names = rule
    if token.isdigit():
        value = int(token)
        if not low <= value <= high:
            raise CronError("value %s is out of range %d-%d" % (token, low, high))
        return value
    if names and token.upper() in names:
        return low + names.index(token.upper())
    raise CronError("%r is not a number" % token)


def _item(item, rule):
    name, low, high, star_high, _ = rule
    if not item:
        raise CronError("an empty list item")
    base, step, stepped = item, 1, False
    if "/" in item:
        base, step_text = item.split("/", 1)
        if not step_text.isdigit() or not 1 <= int(step_text) <= high - low:
            raise CronError("step %r is out of range" % step_text)
        step, stepped = int(step_text), True
    if base == "*":
        first, last = low, star_high
    elif "-" in base:
        a, b = base.split("-", 1)
        first, last = _value(a, rule), _value(b, rule)
        if name == "day-of-week" and last == 0 and first > 0:
            last = 7
        if first > last:
            raise CronError("range %s runs backwards" % base)
    else:
        first = _value(base, rule)
        last = max(first, star_high) if stepped else first
    return set(range(first, last + 1, step))


class Cron:
    def __init__(self, text):
        fields = text.split()
        if len(fields) not in (5, 6):
            raise CronError("expected 5 or 6 fields, found %d" % len(fields))
        if len(fields) == 5:
            fields = ["0"] + fields
        sets = []
        for field, rule in zip(fields, (SECOND, MINUTE, HOUR, DAY, MONTH, WEEKDAY)):
            allowed = set()
            for item in field.split(","):
                try:
                    allowed |= _item(item, rule)
                except CronError as e:
                    raise CronError("%s field %r: %s" % (rule[0], field, e))
            sets.append(allowed)
        self.seconds, self.minutes, self.hours, self.days, self.months, weekdays = sets
        self.weekdays = {0 if d == 7 else d for d in weekdays}
        self.any_day = fields[3].startswith("*")
        self.any_weekday = fields[5].startswith("*")
        self.text = text

    def _day_matches(self, day):
        if day.month not in self.months:
            return False
        dom = day.day in self.days
        dow = (day.isoweekday() % 7) in self.weekdays
        if not self.any_day and not self.any_weekday:
            return dom or dow
        return dom and dow

    def _first_time(self, after):
        """The first (h, m, s) of a day's allowed times strictly after `after` (h, m, s), or None."""
        for h in sorted(self.hours):
            for m in sorted(self.minutes):
                for s in sorted(self.seconds):
                    if (h, m, s) > after:
                        return h, m, s
        return None

    def next_after(self, instant, until):
        """The first firing strictly after `instant` and not after `until` (UTC datetimes), or None."""
        day = instant.date()
        after = (instant.hour, instant.minute, instant.second)
        while True:
            if self._day_matches(day):
                time = self._first_time(after)
                if time is not None:
                    found = datetime.datetime(day.year, day.month, day.day, *time, tzinfo=datetime.timezone.utc)
                    return found if found <= until else None
            day += datetime.timedelta(days=1)
            after = (-1, -1, -1)
            if datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc) > until:
                return None
