#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build-fuzz and runs
# each for SECONDS (default 30) on a seed corpus from the shipped content. Exit 1 when a target
# crashed or found a round trip that changes what it read; the reproducer is in
# build-fuzz/findings/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
build=build-fuzz
jobs=${FUZZ_JOBS:-4}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEFLECT_FUZZ=ON \
  -DDEFLECT_SANITIZE=ON -DDEFLECT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

# Seeds: the shipped files of each kind and the small files of fuzz/seeds.
seed() {
  local target=$1
  shift
  local dir="$build/corpus/$target"
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
  return 0
}
seed fuzz_save fuzz/seeds/save/*
seed fuzz_preferences fuzz/seeds/preferences/*
seed fuzz_input_script fuzz/seeds/input_script/*
seed fuzz_analytics fuzz/seeds/analytics/*
seed fuzz_section content/sections/*.json
seed fuzz_configuration content/config/core.json
seed fuzz_enemy_definition content/config/enemies/*.json
seed fuzz_ambiance content/config/ambiances/*.json
seed fuzz_template content/templates/*.json
seed fuzz_material content/materials/*.json
seed fuzz_animation_clip content/animation/*clip*.json content/animation/knight_*.json
seed fuzz_sound $(ls content/audio/*.json | grep -v mixer)

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_save fuzz_preferences fuzz_input_script fuzz_analytics fuzz_section
  fuzz_configuration fuzz_enemy_definition fuzz_ambiance fuzz_template fuzz_material fuzz_animation_clip
  fuzz_sound)
status=0
for t in "${targets[@]}"; do
  findings="$build/findings/$t"
  mkdir -p "$findings"
  echo "== $t: ${seconds}s"
  # The run's own corpus grows in a scratch folder; the seeds stay as they were.
  work=$(mktemp -d)
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$t" -max_total_time="$seconds" -max_len=65536 \
      -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
      "$work" "$build/corpus/$t" >"$findings/log.txt" 2>&1; then
    echo "$t: FAILED (see $findings/log.txt)"
    tail -n 30 "$findings/log.txt"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$findings/log.txt" | tail -n 2 || true
  fi
  rm -rf "$work"
done
exit $status
