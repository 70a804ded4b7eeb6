#!/usr/bin/env bash
# Times ninefold-eval against the same fold written the plain way over the
# C runtime's conversions (bench/eval_baseline.cpp, the benchmark's
# baseline), on one file of random expressions drawn as the attempts draw
# them, in turns, and prints the median wall time of each and their ratio.
#
#   scripts/measure-eval.sh [--lines N] [--runs R]
#
#   --lines N  expressions in the file (200000)
#   --runs R   runs of each program, taken in turns (7)
#
# It builds the three programs in build/host first. Both write the same
# texts; the script checks that they do.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

lines=200000 runs=7
while [ $# -gt 0 ]; do
  case "$1" in
    --lines) lines="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    -h|--help) show_script_help; exit 0 ;;
    *) echo "unknown argument $1 (see --help)" >&2; exit 1 ;;
  esac
done

host="$root/build/host"
configure_tree host
cmake --build "$host" -j "$jobs" --target ninefold-eval ninefold-eval-baseline ninefold-random-expressions >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$host/bench/ninefold-random-expressions" "$lines" 1 >"$work/expressions.txt"

# The wall time of one run, in seconds.
wall() {  # program
  local start end
  start=$EPOCHREALTIME
  "$1" <"$work/expressions.txt" >"$work/out.txt"
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }' 
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$host/tools/ninefold-eval" <"$work/expressions.txt" >"$work/eval.txt"
"$host/bench/ninefold-eval-baseline" <"$work/expressions.txt" >"$work/baseline.txt"
cmp -s "$work/eval.txt" "$work/baseline.txt" || { echo "the two programs disagree" >&2; exit 1; }

: >"$work/eval.times"
: >"$work/baseline.times"
for _ in $(seq "$runs"); do
  wall "$host/tools/ninefold-eval" >>"$work/eval.times"
  wall "$host/bench/ninefold-eval-baseline" >>"$work/baseline.times"
done
eval_s=$(median <"$work/eval.times")
baseline_s=$(median <"$work/baseline.times")
printf '%d random expressions, median of %d runs each, wall time:\n' "$lines" "$runs"
printf '  ninefold-eval          %.3f s\n' "$eval_s"
printf '  the plain fold         %.3f s\n' "$baseline_s"
awk -v a="$baseline_s" -v b="$eval_s" 'BEGIN { printf "  ninefold-eval is %.1f times faster\n", a / b }' 
