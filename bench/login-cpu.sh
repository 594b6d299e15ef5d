#!/usr/bin/env bash
# The whole client's processor use on the demo's login screen: runs the demo gate and the client
# under Xvfb, lets the client settle, then reads the client's processor time (user + system, all
# threads) over the next SECONDS seconds and, through gdb when present, the engine's frames per
# second. Usage: bench/login-cpu.sh [BUILD_DIR [SECONDS]]   (default build/default, 20)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build/default}" && pwd)"
seconds="${2:-20}"
settle=3
bin="$build/bin"
for program in vqclient vqdemo; do
  [ -x "$bin/$program" ] || { echo "login-cpu: $bin/$program is not built" >&2; exit 1; }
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
coproc GATE { exec "$bin/vqdemo" gate 2>/dev/null; }
pids+=("$GATE_PID")
read -r _ <&"${GATE[0]}" || { echo "login-cpu: the demo gate did not start" >&2; exit 1; }

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=("$!")
read -r display <&"$displayfd" || { echo "login-cpu: Xvfb did not start" >&2; exit 1; }

(cd "$work/demo" && DISPLAY=":$display" SDL_AUDIODRIVER=dummy exec "$bin/vqclient") >/dev/null 2>&1 &
client=$!
pids=("$client" "${pids[@]}")

# Processor time of the client in clock ticks: user + system time, fields 14 and 15 of its stat line
# (read after the command name, which is in parentheses and may hold spaces).
ticks() { local stat; stat="$(<"/proc/$client/stat")"; set -- ${stat##*) }; echo $((${12} + ${13})); }

sleep "$settle"
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)

hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "login screen: %.1f%% of one core over %.1f s\n", 100 * t / hz / (e - s), e - s }'
if command -v gdb >/dev/null 2>&1; then
  fps=$(gdb -p "$client" -batch -ex "print 'vq::engine::(anonymous namespace)::g_engine'->fpsCount_" 2>/dev/null |
    sed -n 's/^\$1 = //p' || true)
  echo "frames per second: ${fps:-unknown}"
fi
