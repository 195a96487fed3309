#!/usr/bin/env bash
# Whole matches from their logs, in processes of their own: every simulated match of a seeded run
# replays alone to the same match line (wall-clock time aside), and logs that are not whole,
# sound logs of this build are refused with a reason and exit code 2 before the game starts.
set -u
game="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
played() { sed -e 's/,"wall_s":[^,}]*//' "$@"; }

if ! timeout 300 "$game" --simulate --seed 7 --goal-limit 2 --matches 3 --record "$scratch/m.bbm" \
    > "$scratch/sim.out" 2> "$scratch/sim.err"; then
  fail "the recorded run failed"
  sed 's/^/  | /' "$scratch/sim.err" >&2
  exit 1
fi
for k in 1 2 3; do
  file="$scratch/m.bbm"
  [ "$k" -gt 1 ] && file="$scratch/m.bbm.$k"
  if [ ! -s "$file" ]; then
    fail "match $k: no log $file"
    continue
  fi
  if ! timeout 120 "$game" --replay "$file" --headless > "$scratch/replay.out" 2> "$scratch/replay.err"; then
    fail "match $k: the replay failed"
    sed 's/^/  | /' "$scratch/replay.err" >&2
    continue
  fi
  want=$(sed -n "${k}p" "$scratch/sim.out" | played)
  got=$(played "$scratch/replay.out")
  if [ "$want" != "$got" ]; then
    fail "match $k: the replay printed another line"
    echo "  simulated: $want" >&2
    echo "  replayed:  $got" >&2
  else
    echo "ok: match $k replays to its line ($(stat -c %s "$file") bytes)"
  fi
done

# refused WHAT FILE: the replay refuses FILE with exit code 2 and says why.
refused() {
  timeout 20 "$game" --replay "$2" --headless > "$scratch/out" 2>&1
  local got=$?
  if [ "$got" -ne 2 ] || ! grep -q "cannot replay it" "$scratch/out"; then
    fail "$1: exit $got, expected 2 with a reason"
    sed 's/^/  | /' "$scratch/out" >&2
  else
    echo "ok: $1 refused: $(grep -o 'cannot replay it: .*' "$scratch/out")"
  fi
}
size=$(stat -c %s "$scratch/m.bbm")
head -c $((size / 2)) "$scratch/m.bbm" > "$scratch/half.bbm"
refused "a truncated log" "$scratch/half.bbm"
cp "$scratch/m.bbm" "$scratch/flipped.bbm"
printf '\x55' | dd of="$scratch/flipped.bbm" bs=1 seek=$((size / 3)) conv=notrunc status=none
refused "a log with a flipped byte" "$scratch/flipped.bbm"
# The build id's first character changed, checksum and all as another build would write it.
python3 - "$scratch/m.bbm" "$scratch/other.bbm" <<'PY'
import sys, zlib
data = bytearray(open(sys.argv[1], 'rb').read())
data[11] = ord('9') if data[11] != ord('9') else ord('8')
body = bytes(data[:-4])
open(sys.argv[2], 'wb').write(body + zlib.crc32(body).to_bytes(4, 'little'))
PY
refused "a log from another build" "$scratch/other.bbm"
printf 'not a log at all\n' > "$scratch/text.bbm"
refused "a file that is no log" "$scratch/text.bbm"
refused "a missing file" "$scratch/missing.bbm"

timeout 20 "$game" --simulate --record "$scratch/no/such/folder/m.bbm" > "$scratch/out" 2>&1
[ $? -eq 2 ] || fail "a log into a missing folder: expected exit 2"
timeout 20 "$game" --replay "$scratch/m.bbm" --simulate > "$scratch/out" 2>&1
[ $? -eq 2 ] || fail "--replay with --simulate: expected exit 2"

exit "$failed"
