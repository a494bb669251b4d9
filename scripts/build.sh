#!/usr/bin/env bash
# Configures and builds the project into build/ (build-asan/ with
# ZV_SANITIZE=1: AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${ZV_SANITIZE:-0}" == 1 ]]; then
  dir=build-asan
  options=(-DZV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
else
  dir=build
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$dir" -G Ninja "${options[@]}" >&2
cmake --build "$dir" -j "$(nproc)" >&2
echo "$dir"
