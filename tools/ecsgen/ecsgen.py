#!/usr/bin/env python3
"""Reads the entity schema files and writes the typed entity code.

usage: ecsgen.py --source-root DIR --out DIR [--list-outputs] [--stamp FILE] SCHEMA...

The format of the schema files and the layout of the ecsgenlib package are
described in README.md next to this file. Standard library only; it runs at
build time.
"""

import argparse
import sys

from ecsgenlib.common import SchemaError
from ecsgenlib.loader import load
from ecsgenlib.outputs import generate, outputs

__all__ = ["SchemaError", "load", "generate", "outputs", "main"]


def main(argv):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--source-root", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--list-outputs", action="store_true", help="print the files it would write, as a CMake list")
    p.add_argument("--stamp", help="file to touch when done")
    p.add_argument("schemas", nargs="+")
    a = p.parse_args(argv)
    try:
        model = load(a.schemas, a.source_root)
        if a.list_outputs:
            print(";".join(outputs(model)))
            return 0
        generate(model, a.out)
    except (SchemaError, KeyError) as e:
        print("ecsgen: error: %s" % e, file=sys.stderr)
        return 1
    if a.stamp:
        with open(a.stamp, "w") as fh:
            fh.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
