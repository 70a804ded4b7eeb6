#!/usr/bin/env bash
# Fuzzes the parsers of outside input (fuzz/) for a while: each target in
# turn, or those named, for the given time, two at a time (-jobs), each
# from its committed seed corpus into a working corpus of its own in
# build/sanitize/fuzz-corpus/<target> (kept between runs, never committed).
# A crash leaves its input in build/sanitize/fuzz-findings/.
#
#   scripts/fuzz.sh [--seconds N] [TARGET...]
#
#   --seconds N  how long each target runs (600)
#   TARGET       number_text, expression_lines, solve_options, target_text
#
# It prints the executions per second of each and what it found.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds=600
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    -h|--help) show_script_help; exit 0 ;;
    -*) echo "unknown argument $1 (see --help)" >&2; exit 1 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(number_text expression_lines solve_options target_text)

tree="$root/build/sanitize"
configure_tree sanitize
for target in "${targets[@]}"; do
  cmake --build "$tree" -j "$jobs" --target "fuzz-$target" >/dev/null
done

fuzz_one() {  # target
  local target="$1" corpus="$tree/fuzz-corpus/$1" findings="$tree/fuzz-findings"
  mkdir -p "$corpus" "$findings"
  local status=0
  "$tree/fuzz/fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$corpus" "$root/fuzz/corpus/$target" \
    >"$tree/fuzz-$target.log" 2>&1 || status=$?
  local runs execs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$tree/fuzz-$target.log")
  execs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$tree/fuzz-$target.log")
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} inputs in ${seconds} s (${execs:-?} a second), nothing found; corpus $(find "$corpus" -type f | wc -l) inputs"
  else
    echo "$target: FOUND something (exit $status) after ${runs:-?} inputs; see $tree/fuzz-$target.log and $findings"
  fi
  return "$status"
}

status=0
pids=()
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  pids+=($!)
  # Two at a time, one a core.
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
