#!/usr/bin/env bash
# ninefold-eval answers each line as soon as it has it: from a pipe that
# pauses, each answer is written while the input stays open, before the
# next line is sent; then the input ends and so does the tool, with every
# answer in order.
#
#   eval_lines_as_they_come.sh NINEFOLD-EVAL WORK-FOLDER
set -uo pipefail
eval_tool="$1"
work="$2/lines-as-they-come"
mkdir -p "$work"
fifo="$work/lines.fifo"
rm -f "$fifo" "$work/out.txt"
mkfifo "$fifo"
"$eval_tool" <"$fifo" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
exec 3>"$fifo"
failures=0

# Sends a line, then waits (up to a minute, however slow the machine) for
# the output to hold the expected lines.
send_and_await() {  # line expected-output
  printf '%s\n' "$1" >&3
  local deadline=$((SECONDS + 60))
  until [ "$(cat "$work/out.txt")" = "$2" ] || ((SECONDS > deadline)); do sleep 0.02; done
  if [ "$(cat "$work/out.txt")" != "$2" ]; then
    echo "'$1' was not answered while the input stayed open; the output holds:" >&2
    cat "$work/out.txt" >&2
    failures=$((failures + 1))
  fi
}

send_and_await 1+2+3+4+5+6+7+8*9 "100"
send_and_await 9-8-7-6-5-4-3-2-1 "100
-27"
exec 3>&-
wait "$pid"
status=$?
if [ "$status" != 0 ] || [ -s "$work/err.txt" ]; then
  echo "exit status $status at the input's end; standard error:" >&2
  cat "$work/err.txt" >&2
  failures=$((failures + 1))
fi
rm -f "$fifo"
exit $((failures > 0))
