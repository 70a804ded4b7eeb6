#!/usr/bin/env bash
# Ctrl+C ends every kind of ninefold-solve run soon: exit status 130, a
# line on standard error saying what was done, and of the answers only
# whole lines. Each run is interrupted once it has begun its work (a
# fifth of a second of processor time, or for standard input its first
# answer), on one thread, where every run takes seconds.
#
#   interrupts.sh NINEFOLD-SOLVE WORK-FOLDER
set -uo pipefail
solve="$1"
work="$2/interrupts"
mkdir -p "$work"
hertz=$(getconf CLK_TCK)
failures=0

processor_ticks() {  # pid: user and system time in ticks, -1 when gone
  awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo -1
}

# Waits up to `limit` seconds for the process to end; its exit status in
# `ended`, or false.
wait_for_end() {  # pid limit
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.01; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return 1
  fi
  wait "$pid"
  ended=$?
}

check_end() {  # name pid expected-message
  local name=$1 pid=$2 expected=$3 sent
  sent=$(date +%s%N)
  kill -INT "$pid"
  if ! wait_for_end "$pid" 10; then
    echo "$name: still running 10 s after Ctrl+C" >&2
    failures=$((failures + 1))
    return
  fi
  echo "$name: ended $(( ($(date +%s%N) - sent) / 1000000 )) ms after Ctrl+C (the wait polls every 10 ms)"
  if [ "$ended" != 130 ]; then
    echo "$name: exit status $ended after Ctrl+C, expected 130" >&2
    failures=$((failures + 1))
  fi
  if ! grep -q "^ninefold-solve: interrupted: $expected" "$work/$name.err"; then
    echo "$name: standard error does not say what was done:" >&2
    cat "$work/$name.err" >&2
    failures=$((failures + 1))
  fi
  if [ -s "$work/$name.out" ] && [ "$(tail -c 1 "$work/$name.out" | od -An -tx1 | tr -d ' ')" != 0a ]; then
    echo "$name: the output ends in half a line" >&2
    failures=$((failures + 1))
  fi
}

interrupt_working() {  # name expected-message arguments...
  local name=$1 expected=$2
  shift 2
  "$solve" --threads 1 "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
  local pid=$!
  while (($(processor_ticks "$pid") < hertz / 5)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$name: ended before a fifth of a second's work" >&2
      failures=$((failures + 1))
      return
    fi
    sleep 0.01
  done
  check_end "$name" "$pid" "$expected"
}

seq -362880 362881 >"$work/wholes.txt"
interrupt_working target "the first 0 targets answered" 100
interrupt_working walked-target "the first 0 targets answered" --walk 100
interrupt_working list "after " --list 1
interrupt_working targets-file "the first [0-9]* targets answered" --quiet --targets "$work/wholes.txt"
interrupt_working tally "no whole number" --integers
interrupt_working walked-tally "after " --walk --integers
interrupt_working nearest "no value" --nearest 3.14159265358979 --count 1000
interrupt_working walked-nearest "after " --walk --nearest 3.14159265358979

# Standard input that pauses: the first target answered at once, then
# Ctrl+C while the next is awaited.
fifo="$work/targets.fifo"
rm -f "$fifo"
mkfifo "$fifo"
"$solve" --quiet --targets - <"$fifo" >"$work/stdin.out" 2>"$work/stdin.err" &
pid=$!
exec 3>"$fifo"
echo 100 >&3
deadline=$((SECONDS + 60))
until grep -q '^5731284$' "$work/stdin.out" 2>/dev/null || ((SECONDS > deadline)); do sleep 0.05; done
if grep -q '^5731284$' "$work/stdin.out"; then
  check_end stdin "$pid" "the first 1 target answered"
else
  echo "stdin: the first target was not answered while the input stayed open" >&2
  failures=$((failures + 1))
  kill -KILL "$pid"
fi
exec 3>&-
rm -f "$fifo"

exit $((failures > 0))
