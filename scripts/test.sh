#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=$(bash scripts/build.sh)
cd "$dir"
exec ctest --output-on-failure -j "$(nproc)" --timeout 600
