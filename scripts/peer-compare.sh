#!/usr/bin/env bash
# Our game and a peer SDL2/GL game from Debian (blobby, idling in its menu) side by side under one
# Xvfb screen at 1280x720, in turns (ours, peer, ours, peer, ...), each for the same wall time.
# Prints each run's CPU seconds per wall second and peak resident memory, the medians, and ours
# against the peer's for a four-computer quick match at high and low quality and for our idle
# seat screen. The peer is installed from Debian for this measurement only: the game neither
# ships it nor reads or links anything of it.
#
#   scripts/peer-compare.sh [BUILD_DIR] [SECONDS] [ROUNDS]      (defaults: build 20 3)
set -euo pipefail

BUILD_DIR=${1:-build}
SECONDS_PER_RUN=${2:-20}
ROUNDS=${3:-3}
GAME="$BUILD_DIR/bumpball"
PEER=/usr/games/blobby

need() { command -v "$1" >/dev/null 2>&1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! need Xvfb || [ ! -x "$PEER" ] || [ ! -x /usr/bin/time ]; then
  as_root apt-get install -y -q xvfb blobby time >/dev/null
fi
[ -x "$GAME" ] || { echo "peer-compare: build the game first ($GAME missing)" >&2; exit 2; }

WORK=$(mktemp -d)
DISPLAY_NUMBER=$((90 + RANDOM % 100))
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
cleanup() { kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT
sleep 1
export DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy

# The game's own "quality" record saying low (what its options screen writes).
LOW_RECORD=0001000000ffffffff01000000000000000c020000004742756d7062616c6c2e5265636f7264732c2056657273696f6e3d312e302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c05010000000d426f6f6c436f6e7461696e6572020000000464617461047061746800010102000000010603000000077175616c6974790b

# measure NAME CMD...: one run; appends "cpu_per_wall peak_mb" to $WORK/NAME.
measure() {
  local name=$1
  shift
  /usr/bin/time -f "%U %S %e %M" -o "$WORK/time" "$@" >/dev/null 2>&1 || true
  read -r user sys wall peak_kb < <(tail -n 1 "$WORK/time") # after any "exited with status" line
  awk -v u="$user" -v s="$sys" -v w="$wall" -v m="$peak_kb" 'BEGIN { printf "%.3f %.1f\n", (u + s) / w, m / 1024 }' >>"$WORK/$name"
  printf '%-12s %s CPU s per wall s, %s MB peak\n' "$name" $(tail -n 1 "$WORK/$name")
}

# game_args QUALITY [SEATS]: the game's command line (and a fresh data folder) in $ARGS.
game_args() {
  local data="$WORK/data-$1"
  rm -rf "$data" && mkdir -p "$data"
  if [ "$1" = low ]; then echo "$LOW_RECORD" | xxd -r -p >"$data/quality"; fi
  ARGS=("$GAME" --window-size 1280x720 --data-dir "$data" --seconds "$SECONDS_PER_RUN")
  if [ $# -gt 1 ]; then ARGS+=(--quick-match "$2"); fi
}

for round in $(seq "$ROUNDS"); do
  echo "== round $round"
  game_args high ai,ai,ai,ai && measure match-high "${ARGS[@]}"
  measure peer timeout "$SECONDS_PER_RUN" "$PEER"
  game_args low ai,ai,ai,ai && measure match-low "${ARGS[@]}"
  measure peer timeout "$SECONDS_PER_RUN" "$PEER"
  game_args high && measure seat-screen "${ARGS[@]}"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { cut -d' ' -f"$2" "$WORK/$1" | median; }

peer_cpu=$(column_median peer 1)
peer_mb=$(column_median peer 2)
echo "== medians over $ROUNDS rounds of $SECONDS_PER_RUN s (the peer idles in its menu)"
printf '%-12s %6s CPU s/s %7s MB\n' peer "$peer_cpu" "$peer_mb"
for case in match-high match-low seat-screen; do
  cpu=$(column_median "$case" 1)
  mb=$(column_median "$case" 2)
  awk -v n="$case" -v c="$cpu" -v m="$mb" -v pc="$peer_cpu" -v pm="$peer_mb" \
    'BEGIN { printf "%-12s %6s CPU s/s %7s MB   against the peer: CPU %.2fx, memory %.2fx\n", n, c, m, c / pc, m / pm }'
done
