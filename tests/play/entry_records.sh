#!/bin/sh
# Values spoiled one at a time inside a played folder's records cost only
# themselves (see entry_records.py).
#   entry_records.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$(realpath "$1")
exec python3 "$(dirname "$0")/entry_records.py" "$isles" "$2" "$3"
