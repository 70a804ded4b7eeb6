#!/usr/bin/env bash
# Measures the search's tick rate and CPU cost against a bare 1 ms SetTimer
# loop (tools/timer_baseline.cpp), in one run, so that the machine's load of
# the moment weighs on both alike.
#
#   scripts/measure-ticks.sh [--seconds N] [--bare-seconds N] [--rounds R] [--no-build]
#
#   --seconds N       how long each search runs between Start and Exit (60)
#   --bare-seconds N  how long each bare loop counts (30)
#   --rounds R        bare, then R times (search, bare) (1)
#   --no-build        use the programs as they are built
#
# It builds the two targets of the Windows tree this machine runs (build/win32
# where 32-bit code runs, else build/win64), starts an Xvfb of its own (the
# first free display above :90), a persistent wineserver on a Wine prefix of
# its own (build/<tree>/perf-wineprefix, created once and reused) and, in a
# scratch folder, a copy of Ninefold.exe so that its results file is ours.
# The search is driven with xdotool: Clear, Start, wait, Exit. Its ticks are
# the attempts count of the report divided by 9, over the wall time from the
# Start release to the Exit release.
#
# CPU times are utime + stime of /proc/<pid>/stat. Under Wine the Linux
# process that the loader starts becomes the Windows process itself (its
# /proc comm turns into "Ninefold.exe"), so that pid is the one measured;
# the script checks that the window belongs to it. wineserver (which keeps
# the timers and posts WM_TIMER), Xvfb (which draws the window) and the
# prefix's service processes are counted separately.
#
# Exit code: 0 when the goals are met (ticks at least 95% of the bare rate,
# CPU per second at most 2x the bare loop's), 3 when a goal is missed, 1
# when the measurement itself fails. Files of the last run stay in
# build/<tree>/perf-runs/measure/.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/program-runs.sh"

# Runs one search: Clear, [target], Start, SECONDS of waiting, Exit. Sets
# run_rate (ticks/s), run_cpu, run_server, run_xvfb, run_services (ms per
# second of searching), run_wall and the rep_* fields.
nf_run_search() {  # tag seconds [target]
  local tag="$1" seconds="$2" target="${3:-}"
  nf_start_ninefold "$tag"
  local services
  mapfile -t services < <(nf_prefix_services "$nf_pid")
  nf_clear
  [ -n "$target" ] && nf_set_target "$target"
  nf_click_start
  local start_t="$EPOCHREALTIME"
  nf_sample s0 "$nf_pid" "${services[@]}"
  sleep "$seconds"
  nf_sample s1 "$nf_pid" "${services[@]}"
  nf_exit
  nf_read_report || nf_die "bad report"
  run_wall="$(nf_calc "$exit_t - $start_t" 3)"
  local cpu_wall
  cpu_wall="$(nf_calc "$s1_t - $s0_t" 3)"
  run_rate="$(nf_calc "$rep_attempts / 9 / $run_wall")"
  run_cpu="$(nf_calc "($s1_cpu - $s0_cpu) / $cpu_wall")"
  run_server="$(nf_calc "($s1_server - $s0_server) / $cpu_wall")"
  run_xvfb="$(nf_calc "($s1_xvfb - $s0_xvfb) / $cpu_wall")"
  run_services="$(nf_services_rate "$s0_services" "$s1_services" "$cpu_wall")"
  nf_log "search ($tag): $rep_attempts attempts, $rep_hits hits in $run_wall s: $run_rate ticks/s, CPU $run_cpu ms/s, wineserver $run_server ms/s"
}

# --- main ---------------------------------------------------------------------

nf_measure_main() {
  local seconds=60 bare_seconds=30 rounds=1 build=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --seconds) seconds="$2"; shift 2 ;;
      --bare-seconds) bare_seconds="$2"; shift 2 ;;
      --rounds) rounds="$2"; shift 2 ;;
      --no-build) build=--no-build; shift ;;
      -h|--help) nf_usage; exit 0 ;;
      *) nf_die "unknown argument $1 (see --help)" ;;
    esac
  done
  nf_begin measure "$build"
  local load_before
  load_before="$(awk '{ print $1 ", " $2 ", " $3 }' /proc/loadavg)"

  local -a rows=()
  local bare_sum_rate=0 bare_sum_cpu=0 bare_runs=0 i
  nf_run_bare "$bare_seconds" 0
  rows+=("bare loop 0|$bare_rate|$bare_cpu|$bare_server|$bare_xvfb|$bare_services")
  local -a bare_rates=("$bare_rate") bare_cpus=("$bare_cpu")
  local -a bare_totals=("$(nf_calc "$bare_cpu + $bare_server + $bare_xvfb")")
  local -a search_rows=()
  for i in $(seq 1 "$rounds"); do
    nf_run_search "search-$i" "$seconds"
    search_rows+=("$run_rate|$run_cpu|$run_server|$run_xvfb|$run_services|$rep_attempts|$run_wall")
    nf_run_bare "$bare_seconds" "$i"
    bare_rates+=("$bare_rate") bare_cpus+=("$bare_cpu")
    bare_totals+=("$(nf_calc "$bare_cpu + $bare_server + $bare_xvfb")")
    rows+=("search $i|$run_rate|$run_cpu|$run_server|$run_xvfb|$run_services")
    rows+=("bare loop $i|$bare_rate|$bare_cpu|$bare_server|$bare_xvfb|$bare_services")
  done
  local load_after
  load_after="$(awk '{ print $1 ", " $2 ", " $3 }' /proc/loadavg)"

  # Each search is compared with the mean of the bare loops just before and
  # just after it.
  local status=0
  echo
  echo "Ninefold search tick against a bare 1 ms SetTimer loop (build/$nf_tree, $(nproc) cores)"
  echo "load average before: $load_before; after: $load_after"
  echo "CPU = utime+stime of the program's Linux process; wineserver, Xvfb and the prefix's"
  echo "service processes separately; all in CPU ms per second of wall time. 'x all' compares"
  echo "program + wineserver + Xvfb with the same sum for the bare loop"
  echo
  printf '%-12s %8s %7s %9s %7s %11s %7s %9s %6s\n' run ticks/s '%bare' 'CPU ms/s' 'x bare' 'wineserver' Xvfb services 'x all'
  local row name rate cpu server xvfb services
  i=0
  for row in "${rows[@]}"; do
    IFS='|' read -r name rate cpu server xvfb services <<<"$row"
    if [[ "$name" == search* ]]; then
      local ref_rate ref_cpu ref_total all_ratio
      ref_rate="$(nf_calc "(${bare_rates[i]} + ${bare_rates[i + 1]}) / 2")"
      ref_cpu="$(nf_calc "(${bare_cpus[i]} + ${bare_cpus[i + 1]}) / 2")"
      local pct ratio
      pct="$(nf_calc "100 * $rate / $ref_rate" 1)"
      ratio="$(nf_calc "$cpu / ($ref_cpu > 0.01 ? $ref_cpu : 0.01)" 2)"
      ref_total="$(nf_calc "(${bare_totals[i]} + ${bare_totals[i + 1]}) / 2")"
      all_ratio="$(nf_calc "($cpu + $server + $xvfb) / ($ref_total > 0.01 ? $ref_total : 0.01)" 2)"
      printf '%-12s %8s %7s %9s %7s %11s %7s %9s %6s\n' "$name" "$rate" "$pct" "$cpu" "$ratio" "$server" "$xvfb" "$services" "$all_ratio"
      awk "BEGIN { exit !($pct >= 95) }" || status=3
      awk "BEGIN { exit !($ratio <= 2) }" || status=3
      i=$((i + 1))
    else
      printf '%-12s %8s %7s %9s %7s %11s %7s %9s %6s\n' "$name" "$rate" 100 "$cpu" 1.00 "$server" "$xvfb" "$services" 1.00
    fi
  done
  echo
  echo "goals: ticks/s at least 95% of the bare rate; CPU ms/s at most 2x the bare loop's"
  if [ "$status" -eq 0 ]; then echo "result: goals met"; else echo "result: a goal is missed"; fi
  echo "files: $nf_work"
  return "$status"
}

nf_measure_main "$@"
exit $?
