"""Findings, one line each as file:line: kind: message, and a count per kind."""


class Report:
    def __init__(self, root):
        self.root = root
        self.findings = []
        self.counts = {}
        self.stale = []
        self._kind = None
        self._exempt = {}
        self._used = set()

    def begin(self, kind, exempt):
        self._close()
        self._kind = kind
        self._exempt = dict(exempt)
        self._used = set()
        self.counts[kind] = 0

    def add(self, file, line, key, message):
        """A finding at a file (a path from the project) and line. `key` names
        what is wrong (a term, a sprite reference, a record id) and is what
        an exemption matches."""
        if key in self._exempt:
            self._used.add(key)
            return
        self.counts[self._kind] += 1
        self.findings.append("%s:%d: %s: %s" % (file, line, self._kind, message))

    def _close(self):
        if self._kind is None:
            return
        for key in self._exempt:
            if key not in self._used:
                self.stale.append("%s: the exemption %r matches nothing; remove it" % (self._kind, key))

    def finish(self):
        self._close()
        self._kind = None
        for line in self.findings:
            print(line)
        for line in self.stale:
            print(line)
        counts = ", ".join("%s %d" % (k, n) for k, n in self.counts.items())
        total = sum(self.counts.values())
        print("content: %d finding%s (%s)" % (total, "" if total == 1 else "s", counts))
        return 1 if total or self.stale else 0
