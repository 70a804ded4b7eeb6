#!/usr/bin/env bash
# Holds ninefold-solve's value classes to its walk over the whole space:
# the whole-number tally (--integers) both ways, byte for byte, and every
# whole number of it counted by the classes as one file of targets; some
# targets drawn from random expressions' results (and the same texts with
# their last digit raised by one), as one file by the classes and one by
# one by the walk; --nearest for some numbers both ways, with the ten
# nearest values and with a thousand. Not part of ./test: the walks take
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

# The tally both ways, then every whole number of it as a file of targets.
started=$SECONDS
"$solve" --walk --integers >"$work/tally.tsv" 2>"$work/tally-summary.txt"
"$solve" --integers >"$work/classes-tally.tsv" 2>"$work/classes-tally-summary.txt"
if cmp -s "$work/tally.tsv" "$work/classes-tally.tsv" &&
  cmp -s "$work/tally-summary.txt" "$work/classes-tally-summary.txt"; then
  echo "--integers: the classes' tally is the walk's, byte for byte ($((SECONDS - started)) s)"
else
  echo "--integers differs between the walk and the classes"
  status=1
fi
started=$SECONDS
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
  echo "$text"
  echo "${text%?}$(( (${text: -1} + 1) % 10 ))"
done <"$work/results.txt" >"$work/targets.txt"
"$solve" --targets "$work/targets.txt" >"$work/by-classes.txt"
while read -r target; do
  "$solve" --walk -- "$target"
  echo
done <"$work/targets.txt" | head -c -1 >"$work/walked.txt"
if cmp -s "$work/walked.txt" "$work/by-classes.txt"; then
  echo "$((2 * targets)) random targets: the file by the classes is each walked alone ($((SECONDS - started)) s)"
else
  echo "random targets differ:"
  diff "$work/walked.txt" "$work/by-classes.txt" | head -20
  status=1
fi

# The values nearest to some numbers.
started=$SECONDS
for x in 3.14159265358979323846264338327950288 2.71828182845904523536 0 -7.3 1E10 1e-20 100; do
  for count in 10 1000; do
    if [ "$("$solve" --walk --count "$count" --nearest "$x" 2>&1)" != \
      "$("$solve" --count "$count" --nearest "$x" 2>&1)" ]; then
      echo "--nearest $x --count $count differs"
      status=1
    fi
  done
done
echo "--nearest compared for 7 numbers, 10 and 1000 values ($((SECONDS - started)) s)"
[ "$status" -eq 0 ] && echo "the value classes agree with the walk"
exit "$status"
