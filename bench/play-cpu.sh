#!/usr/bin/env bash
# The whole client's processor use and memory from start to play: runs the demo gate and the client
# under Xvfb and reports
#   - the time from the client's start to its first frame and to the login screen drawn with its
#     background (the demo resource server's picture), read from Xvfb's screen by bench/screen-watch.py;
#   - processor time (user + system, all threads) over SECONDS seconds at the login screen;
#   - the same standing in the demo world, entered through the demo gate (login, character
#     selection, play), and walking there (clicks a few cells north and south in turn);
#   - the resident memory in play.
# The run has a /dev/shm of its own when it can make one (as root), so that runs side by side do not
# share the launcher block. Usage: bench/play-cpu.sh [BUILD_DIR [SECONDS]] (build/default, 20)
set -euo pipefail
if [ -z "${VQ_PLAY_CPU_PRIVATE:-}" ] && [ "$(id -u)" = 0 ] && command -v unshare >/dev/null; then
  exec unshare --mount env VQ_PLAY_CPU_PRIVATE=1 "$0" "$@"
fi
[ -n "${VQ_PLAY_CPU_PRIVATE:-}" ] && mount -t tmpfs tmpfs /dev/shm

top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build/default}" && pwd)"
seconds="${2:-20}"
settle=3
bin="$build/bin"
for program in vqclient vqdemo; do
  [ -x "$bin/$program" ] || { echo "play-cpu: $bin/$program is not built" >&2; exit 1; }
done
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "play-cpu: $tool is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

"$bin/vqdemo" folder "$work/demo" >/dev/null
log="$work/gate.log"
"$bin/vqdemo" gate >"$log" 2>&1 &
pids+=("$!")
said() { grep -q "$1" "$log"; }
# Waits up to SECONDS for the gate to log a line matching the pattern; fails the run when it does not.
expect() {
  for _ in $(seq $(($2 * 100))); do said "$1" && return 0; sleep 0.01; done
  echo "play-cpu: $3 (the gate never logged \"$1\")" >&2
  exit 1
}
expect "demo gate ready" 10 "the demo gate did not start"

exec {displayfd}<> <(:)
mkdir "$work/screen"
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -fbdir "$work/screen" -noreset -nolisten tcp >/dev/null 2>&1 &
pids+=("$!")
read -r display <&"$displayfd" || { echo "play-cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# The screen watcher takes its first picture before the client starts.
python3 "$top/bench/screen-watch.py" "$work/screen/Xvfb_screen0" "$((settle + 2))" >"$work/screen.log" &
watcher=$!
pids+=("$watcher")
for _ in $(seq 3000); do grep -q watching "$work/screen.log" && break; sleep 0.01; done
start=$(date +%s.%N)
(cd "$work/demo" && SDL_AUDIODRIVER=dummy exec "$bin/vqclient") >/dev/null 2>&1 &
client=$!
pids=("$client" "${pids[@]}")
wait "$watcher" || { echo "play-cpu: the client never drew" >&2; exit 1; }
awk -v s="$start" '$1 == "first" { printf "start to first frame: %.2f s\n", $2 - s }
                   $1 == "drawn" { printf "start to login screen: %.2f s\n", $2 - s }' "$work/screen.log"
expect "picture .* sent" 30 "the login screen's picture was never asked for"

# Processor time of the client in clock ticks: user + system time, fields 14 and 15 of its stat line
# (read after the command name, which is in parentheses and may hold spaces).
ticks() { local stat; stat="$(<"/proc/$client/stat")"; set -- ${stat##*) }; echo $((${12} + ${13})); }
hz=$(getconf CLK_TCK)
# Prints the client's share of one core over SECONDS seconds, with the machine's load.
measure() {
  local what=$1 before after from to
  before=$(ticks)
  from=$(date +%s.%N)
  sleep "$seconds"
  after=$(ticks)
  to=$(date +%s.%N)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$from" -v e="$to" -v w="$what" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
    'BEGIN { printf "%s: %.1f%% of one core over %.1f s (load %s)\n", w, 100 * t / hz / (e - s), e - s, load }'
}

measure "login screen"

window="$(timeout 30 xdotool search --sync --onlyvisible --class vqclient | head -n1)"
xdotool mousemove --window "$window" 400 520 click 1
xdotool type --delay 30 newbie
xdotool key Tab
xdotool type --delay 30 secret
xdotool key Return
expect "characters listed" 20 "the login did not lead to the character selection"
# The selection screen comes once the door has opened; Enter is pressed until the gate hears it.
for _ in $(seq 15); do
  sleep 2
  said "starts; on to the game gate" && break
  xdotool key Return
done
expect "enters play" 20 "Enter on the character selection did not start the game"

sleep "$settle"
measure "play, standing"
awk '/^VmRSS/ { printf "resident memory in play: %.0f MB\n", $2 / 1024 }' "/proc/$client/status"

# Walking: a click three cells north, then three south, in turn (the player stands in the picture's
# middle, 388 × 232; a cell is 48 × 32 pixels; the click lands a little above the cell's middle).
(
  for _ in $(seq $((seconds + settle))); do
    xdotool mousemove --window "$window" 388 124 mousedown 1 sleep 0.1 mouseup 1
    sleep 0.5
    xdotool mousemove --window "$window" 388 316 mousedown 1 sleep 0.1 mouseup 1
    sleep 0.5
  done
) &
walker=$!
pids+=("$walker")
sleep 1
measure "play, walking"
kill "$walker" 2>/dev/null || true
awk '/^VmRSS/ { printf "resident memory in play after walking: %.0f MB\n", $2 / 1024 }' "/proc/$client/status"
