#!/usr/bin/env bash
# Installs what is needed, builds, and loads every built component through the
# stand-in virtual machine, which shows what each one describes, then shows the
# archive component and the mathematics component at work.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=$(bash scripts/build.sh)
"$dir/bin/zvhost"

# The mathematics component driven as a program drives it, one call a line:
# the function number, then the typed arguments.
echo
echo "zvmat64.so at work (function and arguments -> error, result kind, value)"
calls=(
  "3 r:2.675 i:2"          # round to two places
  "6 r:2 r:10"             # power
  "7 r:2"                  # square root
  "23 t:A"                 # create the named matrix A
  "27 t:A r:4 i:1 i:1"     # write its elements
  "27 t:A r:7 i:1 i:2"
  "27 t:A r:2 i:2 i:1"
  "27 t:A r:6 i:2 i:2"
  "36 t:A"                 # determinant
  "38 t:A t:B"             # inverse into B
  "28 t:B i:1 i:1"         # read the inverse back
  "28 t:B i:1 i:2"
)
results=$(printf '%s\n' "${calls[@]}" | sed 's/ *#.*//' | "$dir/bin/zvhost" batch zvmat64.so)
paste <(printf '%s\n' "${calls[@]}" | sed 's/ *#.*//') <(printf '%s\n' "$results") |
  while IFS=$'\t' read -r call error kind value; do printf '  %-22s -> %s %s %s\n' "$call" "$error" "$kind" "$value"; done
if grep -qv $'^0\t' <<<"$results"; then
  echo "a mathematics call failed" >&2
  exit 1
fi
