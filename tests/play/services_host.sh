# Sourced by the play scripts that run isles-services ($host, with fail()):
# start_host FOLDER [OPTION ...] starts it over FOLDER, its output in
# FOLDER.log, sets $pid and returns once services.json is written; a host
# that ends first, or never writes the file, fails the script.
start_host() {
  host_dir=$1
  shift
  "$host" --dir "$host_dir" "$@" > "$host_dir.log" 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    [ -f "$host_dir/services.json" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "isles-services over $host_dir ended: $(cat "$host_dir.log")"
    sleep 0.05
  done
  fail "isles-services over $host_dir wrote no services.json"
}
