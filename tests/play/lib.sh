# The opening every play script shares, sourced with the script's own
# arguments (ISLES_BINARY SCRIPT WORK_DIR): a fresh work folder to run in,
# the scripts' folder as $here, and fail().
set -eu
isles=$1
script=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
