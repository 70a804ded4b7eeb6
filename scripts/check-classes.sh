#!/usr/bin/env bash
# Holds ninefold-solve's value classes to its walk over the whole space:
# every whole number of the walk's tally (--integers) counted by the
# classes, some targets drawn from random expressions' results (and the
# same texts with their last digit raised by one) counted both ways, and
# --nearest for some numbers both ways. Not part of ./test: the walks take
# minutes. Prints what differs, and exits 1 if anything does.
#
#   scripts/check-classes.sh [--targets N]
#
#   --targets N  random targets walked one by one (20)
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

targets=20
while [ $# -gt 0 ]; do
  case "$1" in
    --targets) targets="$2"; shift 2 ;;
    -h|--help) show_script_help; exit 0 ;;
    *) echo "unknown argument $1 (see --help)" >&2; exit 1 ;;
  esac
done

host="$root/build/host"
configure_tree host
cmake --build "$host" -j "$jobs" --target ninefold-solve ninefold-eval ninefold-random-expressions >/dev/null
solve="$host/tools/ninefold-solve"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

# Every whole number: the walk's tally, then the classes' count of each.
started=$SECONDS
"$solve" --integers --quiet >"$work/tally.tsv"
cut -f1 "$work/tally.tsv" >"$work/wholes.txt"
"$solve" --quiet --targets "$work/wholes.txt" >"$work/counts.txt"
if paste "$work/wholes.txt" "$work/counts.txt" | cmp -s - "$work/tally.tsv"; then
  echo "every whole number: $(wc -l <"$work/wholes.txt") counts agree with the walk's tally ($((SECONDS - started)) s)"
else
  echo "whole numbers whose counts differ (number, walk, classes):"
  paste "$work/tally.tsv" "$work/counts.txt" | awk -F'\t' '$2 != $3' | head -20
  status=1
fi

# Targets from random results, and each with its last digit raised by one.
started=$SECONDS
"$host/bench/ninefold-random-expressions" "$targets" 11 | "$host/tools/ninefold-eval" >"$work/results.txt"
while read -r text; do
  for target in "$text" "${text%?}$(( (${text: -1} + 1) % 10 ))"; do
    walked=$("$solve" --walk "$target" 2>&1)
    classes=$("$solve" "$target" 2>&1)
    if [ "$walked" != "$classes" ]; then
      echo "'$target': walked: $walked; by classes: $classes"
      status=1
    fi
  done
done <"$work/results.txt"
echo "$((2 * targets)) random targets compared ($((SECONDS - started)) s)"

# The values nearest to some numbers.
started=$SECONDS
for x in 3.14159265358979323846264338327950288 2.71828182845904523536 0 -7.3 1E10 1e-20 100; do
  if [ "$("$solve" --walk --nearest "$x" 2>&1)" != "$("$solve" --nearest "$x" 2>&1)" ]; then
    echo "--nearest $x differs"
    status=1
  fi
done
echo "--nearest compared for 7 numbers ($((SECONDS - started)) s)"
[ "$status" -eq 0 ] && echo "the value classes agree with the walk"
exit "$status"
