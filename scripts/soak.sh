#!/usr/bin/env bash
# Soak runs of the search, driven through the window like a user would.
#
#   scripts/soak.sh [--minutes N] [--paste-minutes N] [--lines N] [--run plain|paste|both] [--no-build]
#
#   --minutes N        (a) how long the plain search runs (10)
#   --paste-minutes N  (b) how long the search runs over the pasted list (3)
#   --lines N          (b) how many lines go on the clipboard (30000)
#   --run plain|paste|both  which runs to make (both)
#   --no-build         use the programs as they are built
#
# First a bare 1 ms SetTimer loop counts 30 s of ticks, the reference for
# this run's load. Then:
#
# (a) Ninefold, target 10: Clear, Start, N minutes with the process's memory
#     (VmRSS, RssAnon, VmSize of /proc/<pid>/status) and CPU sampled every
#     30 s, Exit. Checks: exit code 0, exactly one report in
#     combinations.txt, target 10, every list line a hit line, as many hit
#     lines as the hits count, attempts a multiple of 9. Prints the memory
#     curve; memory must stay flat apart from the list's growth.
#
# (b) Ninefold, target 10, with tens of thousands of lines pasted into the
#     list before Start: the lines go on the X clipboard (xclip), a click
#     puts the caret into the list and Ctrl+V pastes them. Then Start, N
#     minutes, Exit. Checks as in (a), and that the report holds every
#     pasted non-empty line, in order, before the hits. Its ticks per second
#     are compared with (a)'s and with the bare loop's: they must not drop.
#
# Everything runs under an Xvfb, a wineserver and a Wine prefix of the
# script's own (scripts/program-runs.sh, shared with measure-ticks.sh), and
# ends only what it started. Exit code 0 when every check passes, 3 when a
# check fails, 1 when the run itself fails. Files of the last run stay in
# build/<tree>/perf-runs/soak/.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/program-runs.sh"

sample_every=30
hit_pattern='^[1-9]([-+*/][1-9]){8} __ [0-9]{2,}:[0-9]{2}:[0-9]{2}$'
failures=0

check() {  # condition-status message
  if [ "$1" -eq 0 ]; then
    echo "  ok    $2"
  else
    echo "  FAIL  $2"
    failures=$((failures + 1))
  fi
}

# Each hit line: digits 1 to 9 once each, eight signs, " __ ", elapsed text.
count_bad_hit_lines() {  # lines...
  [ $# -eq 0 ] && { echo 0; return; }
  local misshapen repeated
  misshapen="$(printf '%s\n' "$@" | grep -Ecv -e "$hit_pattern" || true)"
  repeated="$(printf '%s\n' "$@" | grep -E -e "$hit_pattern" | awk '
    { seen = ""; for (i = 1; i <= 17; i += 2) { d = substr($0, i, 1); if (index(seen, d)) { bad++; break } seen = seen d } }
    END { print bad + 0 }')"
  echo $((misshapen + repeated))
}

# Samples memory and CPU every $sample_every s for SECONDS s into
# $nf_work/<tag>-memory.txt: t_s rss_kb anon_kb vmsize_kb cpu_ms_per_s.
sample_memory() {  # tag seconds
  local file="$nf_work/$1-memory.txt" seconds="$2"
  local start="$EPOCHREALTIME" next=0 last_cpu last_t now cpu
  last_cpu="$(nf_cpu_ms "$nf_pid")" last_t="$start"
  : >"$file"
  while :; do
    now="$EPOCHREALTIME"
    local elapsed
    elapsed="$(nf_calc "$now - $start" 1)"
    cpu="$(nf_cpu_ms "$nf_pid")"
    printf '%s %s %s %s %s\n' "$elapsed" "$(nf_status_kb "$nf_pid" VmRSS)" \
      "$(nf_status_kb "$nf_pid" RssAnon)" "$(nf_status_kb "$nf_pid" VmSize)" \
      "$(nf_calc "($cpu - $last_cpu) / ($now - $last_t + 0.000001)" 1)" >>"$file"
    last_cpu="$cpu" last_t="$now"
    kill -0 "$nf_pid" 2>/dev/null || nf_die "Ninefold ended during the run"
    next=$((next + sample_every))
    [ "$next" -gt "$seconds" ] && break
    local wait_s
    wait_s="$(nf_calc "$start + $next - $EPOCHREALTIME" 3)"
    awk "BEGIN { exit !($wait_s > 0) }" && sleep "$wait_s"
  done
  local rest
  rest="$(nf_calc "$start + $seconds - $EPOCHREALTIME" 3)"
  awk "BEGIN { exit !($rest > 0) }" && sleep "$rest"
  return 0
}

print_memory_curve() {  # tag
  echo "  memory of the Ninefold.exe process (pid $nf_pid), every ${sample_every} s:"
  printf '  %8s %10s %10s %11s %9s\n' 't (s)' 'RSS (MB)' 'anon (MB)' 'VmSize (MB)' 'CPU ms/s'
  awk '{ printf "  %8.0f %10.2f %10.2f %11.1f %9s\n", $1, $2 / 1024, $3 / 1024, $4 / 1024, (NR == 1 ? "-" : $5) }' \
    "$nf_work/$1-memory.txt"
}

# Flat: after the first minute, RSS grows by no more than 1 MB plus 4 KB for
# each line that the list gained meanwhile (its text is kept twice, as wide
# characters and in line records). Prints the growth and the slope.
memory_flat() {  # tag lines-gained-after-first-minute
  awk -v per_line=4 -v lines="$2" '
    $1 >= 60 { n++; t[n] = $1; r[n] = $2 }
    END {
      if (n < 2) { print "  (too short a run to judge the memory after its first minute)"; exit 0 }
      growth = r[n] - r[1]
      sx = sy = sxx = sxy = 0
      for (i = 1; i <= n; i++) { sx += t[i]; sy += r[i]; sxx += t[i] * t[i]; sxy += t[i] * r[i] }
      slope = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 60
      allowed = 1024 + per_line * lines
      printf "  RSS from t=%.0f s to t=%.0f s: %+d KB (slope %+.1f KB/min); allowed %d KB\n", t[1], t[n], growth, slope, allowed
      exit !(growth <= allowed)
    }' "$nf_work/$1-memory.txt"
}

check_report_common() {  # expected-target
  check "$([ "$rep_target" = "$1" ] && echo 0 || echo 1)" "the report's target is \"$rep_target\" (expected \"$1\")"
  check "$([[ "$rep_attempts" =~ ^[0-9]+$ ]] && [ $((rep_attempts % 9)) -eq 0 ] && echo 0 || echo 1)" \
    "attempts $rep_attempts, a multiple of 9"
}

# Starts the search, samples the memory for the given time, exits and reads
# the report (with target 10), checking what every run must show. Sets
# run_wall (Start to Exit, s) and run_cpu (ms per second of searching).
search_then_exit() {  # tag seconds
  nf_click_start
  local start_t="$EPOCHREALTIME" c0 c1 t1
  c0="$(nf_cpu_ms "$nf_pid")"
  sample_memory "$1" "$2"
  t1="$EPOCHREALTIME"
  c1="$(nf_cpu_ms "$nf_pid")"
  nf_exit
  run_wall="$(nf_calc "$exit_t - $start_t" 1)"
  run_cpu="$(nf_calc "($c1 - $c0) / ($t1 - $start_t)")"
  if ! nf_read_report; then
    check 1 "exactly one report in combinations.txt"
    return 1
  fi
  check 0 "exactly one report in combinations.txt"
  check_report_common 10
}

run_plain() {  # minutes
  local seconds=$(($1 * 60))
  echo
  echo "(a) plain search, target 10, $1 min"
  nf_start_ninefold plain
  nf_clear
  nf_set_target 10
  search_then_exit plain "$seconds" || return 0
  local bad
  bad="$(count_bad_hit_lines "${rep_lines[@]}")"
  check "$([ "$bad" -eq 0 ] && echo 0 || echo 1)" "every list line is a hit line ($bad are not)"
  check "$([ "${#rep_lines[@]}" -eq "$rep_hits" ] && echo 0 || echo 1)" \
    "hit lines ${#rep_lines[@]} == hits count $rep_hits"
  plain_rate="$(nf_calc "$rep_attempts / 9 / $run_wall")"
  plain_cpu="$run_cpu"
  echo "  $rep_attempts attempts ($(nf_calc "$rep_attempts / 9" 0) ticks) and $rep_hits hits in $run_wall s" \
    "(report says $rep_elapsed): $plain_rate ticks/s, CPU $plain_cpu ms/s"
  echo "  one hit in $(nf_calc "$rep_attempts / 9 / ($rep_hits > 0 ? $rep_hits : 1)" 0) attempts"
  print_memory_curve plain
  # Lines gained after the first minute, from the elapsed texts of the hits.
  local late
  late="$(printf '%s\n' "${rep_lines[@]}" | awk -F' __ ' '{ split($2, e, ":"); if (e[1] * 3600 + e[2] * 60 + e[3] >= 60) n++ } END { print n + 0 }')"
  local flat=0
  memory_flat plain "$late" || flat=1
  check "$flat" "memory stays flat apart from the list's $late later lines"
}

make_paste_lines() {  # count file: numbered lines, some empty, some that wrap
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++) {
      if (i % 1000 == 500) print ""
      else if (i % 1500 == 0) {
        s = sprintf("long pasted line %05d:", i)
        for (k = 0; k < 12; k++) s = s " the quick brown fox jumps"
        print s
      }
      else printf "pasted line %05d of %d 1+2+3+4+5+6+7+8*9\n", i, n
    }
  }' >"$2"
}

# Waits until the process has been idle for two seconds running (under
# 10 ms of CPU per second), so the paste is done.
# The paste counts as begun once the process has been busy, or after 10 s.
wait_idle() {  # pid timeout-seconds
  local deadline=$((SECONDS + $2)) begun=$((SECONDS + 10)) busy=0 quiet=0 last now
  last="$(nf_cpu_ms "$1")"
  while [ "$quiet" -lt 4 ] || { [ "$busy" -eq 0 ] && [ "$SECONDS" -lt "$begun" ]; }; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.5
    now="$(nf_cpu_ms "$1")"
    if [ $((now - last)) -lt 5 ]; then quiet=$((quiet + 1)); else quiet=0 busy=1; fi
    last="$now"
  done
}

run_paste() {  # minutes lines
  local seconds=$(($1 * 60)) lines="$2"
  echo
  echo "(b) search over a list of $lines pasted lines, target 10, $1 min"
  local text="$nf_work/paste.txt"
  make_paste_lines "$lines" "$text"
  local -a pasted
  mapfile -t pasted < <(grep -v '^$' "$text")
  # xclip serves the clipboard while it runs (in the foreground with -quiet).
  xclip -selection clipboard -quiet -i "$text" >"$nf_work/xclip.log" 2>&1 </dev/null &
  local xclip_pid=$!
  nf_pids+=("$xclip_pid")
  sleep 1
  nf_start_ninefold paste
  nf_clear
  nf_set_target 10
  local rss0 p0 pt0="$EPOCHREALTIME"
  rss0="$(nf_status_kb "$nf_pid" VmRSS)"
  p0="$(nf_cpu_ms "$nf_pid")"
  nf_click 282 226  # into the list st2 (173,160) 218x132
  sleep 0.3
  xdotool key ctrl+v
  wait_idle "$nf_pid" 600 || nf_die "Ninefold did not settle after the paste"
  local p1 rss1
  p1="$(nf_cpu_ms "$nf_pid")"
  rss1="$(nf_status_kb "$nf_pid" VmRSS)"
  echo "  paste of $(wc -c <"$text") bytes: done within $(nf_calc "$EPOCHREALTIME - $pt0" 1) s," \
    "$((p1 - p0)) ms of CPU; RSS $(nf_calc "$rss0 / 1024") -> $(nf_calc "$rss1 / 1024") MB"
  kill "$xclip_pid" 2>/dev/null || true
  search_then_exit paste "$seconds" || return 0
  local n_pasted=${#pasted[@]} n=${#rep_lines[@]} same=0 i
  if [ "$n" -ge "$n_pasted" ]; then
    same=1
    for ((i = 0; i < n_pasted; i++)); do
      [ "${rep_lines[i]}" = "${pasted[i]}" ] || { same=0; echo "  first difference at list line $((i + 1)): '${rep_lines[i]}'"; break; }
    done
  fi
  check "$([ "$same" -eq 1 ] && echo 0 || echo 1)" \
    "the report starts with all $n_pasted pasted non-empty lines, in order"
  local -a hits=("${rep_lines[@]:n_pasted}")
  local bad
  bad="$(count_bad_hit_lines "${hits[@]}")"
  check "$([ "$bad" -eq 0 ] && echo 0 || echo 1)" "every line after them is a hit line ($bad are not)"
  check "$([ "${#hits[@]}" -eq "$rep_hits" ] && echo 0 || echo 1)" "hit lines ${#hits[@]} == hits count $rep_hits"
  paste_rate="$(nf_calc "$rep_attempts / 9 / $run_wall")"
  paste_cpu="$run_cpu"
  echo "  $rep_attempts attempts and $rep_hits hits in $run_wall s: $paste_rate ticks/s, CPU $paste_cpu ms/s"
  print_memory_curve paste
  local flat=0
  memory_flat paste "$rep_hits" || flat=1
  check "$flat" "memory stays flat apart from the list's growth"
}

soak_main() {
  local minutes=10 paste_minutes=3 lines=30000 which=both build=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --minutes) minutes="$2"; shift 2 ;;
      --paste-minutes) paste_minutes="$2"; shift 2 ;;
      --lines) lines="$2"; shift 2 ;;
      --run) which="$2"; shift 2 ;;
      --no-build) build=--no-build; shift ;;
      -h|--help) nf_usage; exit 0 ;;
      *) nf_die "unknown argument $1 (see --help)" ;;
    esac
  done
  case "$which" in plain|paste|both) ;; *) nf_die "--run is plain, paste or both" ;; esac
  [[ "$minutes" =~ ^[1-9][0-9]*$ && "$paste_minutes" =~ ^[1-9][0-9]*$ && "$lines" =~ ^[0-9]+$ ]] \
    || nf_die "minutes and lines are whole numbers"
  if [ "$which" != plain ] && ! command -v xclip >/dev/null; then
    nf_die "xclip is missing: run scripts/install-deps.sh as root"
  fi
  nf_begin soak "$build"
  echo "Ninefold soak runs (build/$nf_tree, $(nproc) cores); load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
  nf_run_bare 30 0
  echo "bare 1 ms SetTimer loop: $bare_rate ticks/s, CPU $bare_cpu ms/s"
  plain_rate="" paste_rate=""
  [ "$which" = paste ] || run_plain "$minutes"
  [ "$which" = plain ] || run_paste "$paste_minutes" "$lines"
  echo
  echo "ticks per second: bare loop $bare_rate${plain_rate:+, plain search $plain_rate}${paste_rate:+, search over the pasted list $paste_rate}"
  if [ -n "$paste_rate" ]; then
    local ref="${plain_rate:-$bare_rate}" ref_name="the plain search"
    [ -n "$plain_rate" ] || ref_name="the bare loop"
    check "$(awk "BEGIN { exit !($paste_rate >= 0.95 * $ref) }" && echo 0 || echo 1)" \
      "with the pasted list the ticks keep at least 95% of $ref_name's rate ($(nf_calc "100 * $paste_rate / $ref" 1)%)"
  fi
  echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "files: $nf_work"
  if [ "$failures" -eq 0 ]; then echo "result: all checks pass"; return 0; fi
  echo "result: $failures check(s) failed"
  return 3
}

soak_main "$@"
exit $?
