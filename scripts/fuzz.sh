#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each one for a
# bounded time, starting from its seed corpus (<folder>/fuzz_corpus/<name>/,
# kept in the repository; new inputs go to build-fuzz/corpus/<name>/).
#   ZV_FUZZ_SECONDS  time per target (default 60)
#   ZV_FUZZ_RUNS     stop each target after this many executions instead
#   extra arguments are passed to every target (e.g. -jobs=4)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-dev >/dev/null 2>&1; then
  apt-get update -qq && apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
fi

dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DZV_FUZZ=ON -DZV_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
mapfile -t sources < <(find base engine archive logger math rtf sql xml -name "*_fuzz.cpp" 2>/dev/null | sort)
targets=()
for source in "${sources[@]}"; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}" >&2

limit=(-max_total_time="${ZV_FUZZ_SECONDS:-60}")
if [[ -n "${ZV_FUZZ_RUNS:-}" ]]; then
  limit=(-runs="$ZV_FUZZ_RUNS")
fi

status=0
for source in "${sources[@]}"; do
  name=$(basename "$source" .cpp)
  seeds=$(dirname "$source")/fuzz_corpus/${name%_fuzz}
  corpus=$dir/corpus/$name
  mkdir -p "$corpus"
  echo "== $name" >&2
  "$dir/bin/$name" "${limit[@]}" -print_final_stats=1 "$@" "$corpus" "$seeds" || status=$?
done
exit "$status"
