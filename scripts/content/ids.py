"""TODO"""

EXEMPT = {}


def check(content, report):
    pass
