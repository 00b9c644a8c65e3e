#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it. Extra arguments go to deflect.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target deflect
exec ./build/app/deflect "$@"
