#!/usr/bin/env bash
# Soak test: N seeds x T turns of the all-computer default game under the optimised build, each
# checked for the model's invariants every 100 turns, with its turn times and peak memory.
#   tools/soak.sh [seeds] [turns] [jobs]     (defaults: 4 seeds, 3000 turns, 4 jobs)
# Exits non-zero when a game breaks an invariant or crashes.
set -euo pipefail
seeds=${1:-4}
turns=${2:-3000}
jobs=${3:-4}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SOAK_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target soak -j "$jobs" > /dev/null
results=$(mktemp)
trap 'rm -f "$results"' EXIT
status=0
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
  "'$build/tools/soak' --seed {} --turns $turns > '$results.{}' 2>&1; echo \$? > '$results.{}.rc'" || true
for seed in $(seq 1 "$seeds"); do
  line=$(grep '^soak seed' "$results.$seed" || true)
  rc=$(cat "$results.$seed.rc" 2>/dev/null || echo 1)
  if [ "$rc" != 0 ]; then
    status=1
    echo "${line:-soak seed $seed: crashed (exit $rc)}"
    tail -20 "$results.$seed"
  else
    echo "$line"
  fi
  rm -f "$results.$seed" "$results.$seed.rc"
done
exit $status
