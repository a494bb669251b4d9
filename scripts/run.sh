#!/usr/bin/env bash
# Installs what is needed, builds, and loads every built component through the
# stand-in virtual machine, which shows what each one describes, then shows the
# archive component at work.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=$(bash scripts/build.sh)
"$dir/bin/zvhost"
