# Sourced by the play scripts that run isles-services ($host, with fail()):
# start_host FOLDER [OPTION ...] starts it over FOLDER, its output in
# FOLDER.log, sets $pid and returns once services.json is written; a host
# that ends first, or never writes the file, fails the script. The panel's
# clock starts where a headless game's does unless an option says otherwise,
# so its signed requests are in time.
start_host() {
  host_dir=$1
  shift
  case " $* " in
    *" --panel-clock "*) ;;
    *) set -- --panel-clock 2026-01-01T00:00:00Z "$@" ;;
  esac
  "$host" --dir "$host_dir" "$@" > "$host_dir.log" 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    [ -f "$host_dir/services.json" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "isles-services over $host_dir ended: $(cat "$host_dir.log")"
    sleep 0.05
  done
  fail "isles-services over $host_dir wrote no services.json"
}
