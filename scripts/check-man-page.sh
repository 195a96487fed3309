#!/usr/bin/env bash
# Every option the binary's --help lists has an entry in the manual page.
set -euo pipefail
binary="$1"
page="$2"
options=$("$binary" --help | sed -n 's/^  \(--[a-z0-9-]*\).*/\1/p')
[ -n "$options" ] || { echo "no options in --help" >&2; exit 1; }
missing=0
for option in $options; do
  # The page writes each dash as \- .
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  if ! grep -q "^\.B[I]* ${escaped}\( \|$\)" "$page"; then
    echo "man page lacks $option" >&2
    missing=1
  fi
done
count=$(printf '%s\n' $options | wc -l)
[ "$missing" -eq 0 ] && echo "man page covers all $count options"
exit "$missing"
