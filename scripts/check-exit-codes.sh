#!/usr/bin/env bash
# The game's exit code tells a script whether it ran: missing assets, an unusable data folder and
# a screenshot that cannot be written are failures, never a hang, and each is said once.
set -u
game="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch/empty" "$scratch/data"
: > "$scratch/a-file"
failed=0

# run EXPECTED WHAT ARGS...: the exit code must be EXPECTED; output kept in $scratch/out.
run() {
  local expected="$1" what="$2"
  shift 2
  timeout 20 "$game" "$@" > "$scratch/out" 2>&1
  local got=$?
  if [ "$got" -ne "$expected" ]; then
    echo "FAIL: $what: exit $got, expected $expected" >&2
    sed 's/^/  | /' "$scratch/out" >&2
    failed=1
  else
    echo "ok: $what (exit $got)"
  fi
}

# lines MATCH COUNT WHAT: the last run's output holds COUNT lines matching MATCH.
lines() {
  local n
  n=$(grep -c -- "$1" "$scratch/out")
  if [ "$n" -ne "$2" ]; then
    echo "FAIL: $3: $n lines with '$1', expected $2" >&2
    failed=1
  fi
}

empty=(--headless --assets "$scratch/empty" --data-dir "$scratch/data")
run 1 "headless without assets" "${empty[@]}"
lines "cannot start the game: scenes/build.json" 1 "the missing build list is named"
run 1 "headless without assets, quick match" "${empty[@]}" --quick-match human,ai
run 1 "headless without assets, frame limit" "${empty[@]}" --frames 100

run 2 "data folder that is a file" --headless --frames 1 --data-dir "$scratch/a-file"
lines "a-file" 1 "the data folder is reported once"
run 2 "data folder under a file" --headless --frames 1 --data-dir "$scratch/a-file/sub"
lines "a-file/sub" 1 "the data folder is reported once"

# Screenshots need offscreen rendering; where it cannot start at all the check says so and stops.
if timeout 20 "$game" --offscreen --frames 2 --screenshot "$scratch/shot.png" --data-dir "$scratch/data" \
    > "$scratch/out" 2>&1 && [ -s "$scratch/shot.png" ]; then
  run 1 "screenshot into a path that cannot be written" --offscreen --frames 2 \
    --screenshot "$scratch/a-file/shot.png" --data-dir "$scratch/data"
else
  echo "skipped: no offscreen rendering here"
fi

exit "$failed"
