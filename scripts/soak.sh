#!/usr/bin/env bash
# A long soak: the bot plays LEVELS levels (default 1000) one after the other in one process of
# the sanitizer build, with leak detection, while the resident memory is sampled every second.
# Prints the levels played and won, the sanitizer reports, and the resident memory after the
# first level, after the first 50 and at the end; exit 1 on a sanitizer report or when the memory at
# the end is more than 10 % above the memory after 50 levels.
#   scripts/soak.sh [LEVELS]        (the samples are kept in build-sanitize/soak/)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-1000}
build=build-sanitize
out=$build/soak

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDEFLECT_SANITIZE=ON -DDEFLECT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target deflect
rm -rf "$out"
mkdir -p "$out/data"

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/app/deflect" --autoplay --levels "0-$((levels - 1))" --seeds 1 \
  --content-dir content --data-dir "$out/data" >"$out/runs.txt" 2>"$out/stderr.txt" &
pid=$!

# One sample a second: the runs finished so far and the resident memory in KiB.
: >"$out/memory.tsv"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  runs=$(grep -c '^level ' "$out/runs.txt" || true)
  [ -n "$rss" ] && printf '%s\t%s\n' "$runs" "$rss" >>"$out/memory.tsv"
  sleep 1
done
status=0
wait "$pid" || status=$?

played=$(grep -c '^level ' "$out/runs.txt" || true)
won=$(grep -c '^level .* won ' "$out/runs.txt" || true)
reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$out/stderr.txt" || true)
# The first sample taken once a run had finished, the first once 50 had, and the last one.
after_first=$(awk '$1 >= 1 {print $2; exit}' "$out/memory.tsv")
after_50=$(awk '$1 >= 50 {print $2; exit}' "$out/memory.tsv")
at_end=$(tail -n 1 "$out/memory.tsv" | cut -f 2)

echo "levels played: $played of $levels, won: $won, exit status: $status"
echo "sanitizer reports: $reports"
mib() { [ -n "${1:-}" ] && echo "$(($1 / 1024)) MiB" || echo "?"; }
echo "resident memory: after the first level $(mib "$after_first"), after 50 levels $(mib "$after_50"), at the end $(mib "$at_end")"
fail=0
[ "$reports" -eq 0 ] || fail=1
[ "$played" -eq "$levels" ] || fail=1
if [ -n "${after_50:-}" ] && [ -n "${at_end:-}" ] && [ "$at_end" -gt $((after_50 * 110 / 100)) ]; then
  echo "memory at the end is more than 10 % above the memory after 50 levels"
  fail=1
fi
exit $fail
