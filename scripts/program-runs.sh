# Shared by scripts/measure-ticks.sh and scripts/soak.sh (sourced, never run):
# the Windows tree and its build, an Xvfb, a wineserver and a Wine prefix of
# the run's own and how they are ended, CPU and memory figures from /proc,
# the bare 1 ms timer loop, and Ninefold started and driven through its
# window with xdotool.
#
# A script calls nf_begin first; everything it started ends when it exits.

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

clk_tck="$(getconf CLK_TCK)"

nf_log() { printf '%s\n' "$*" >&2; }
nf_die() { nf_log "error: $*"; exit 1; }
# The running script's opening comment, for --help.
nf_usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; }

# --- the tree, its build and the Wine settings -----------------------------

nf_setup_tree() {  # sets nf_tree, nf_exe, nf_baseline_exe and the Wine variables
  nf_tree="$(windows_tree)"
  local dir="$root/build/$nf_tree"
  nf_exe="$dir/Ninefold.exe"
  nf_baseline_exe="$dir/measurements/timer-baseline.exe"
  if [ ! -f "$dir/wine-env.sh" ]; then
    local toolchain=toolchain-mingw-i686.cmake
    [ "$nf_tree" = win64 ] && toolchain=toolchain-mingw-x86_64.cmake
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" >/dev/null
  fi
  # The tree's loader and architecture, with a prefix of our own.
  source "$dir/wine-env.sh"
  export WINEPREFIX="$dir/perf-wineprefix"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  nf_wineserver="$NINEFOLD_WINESERVER"
}

nf_build() {
  local dir="$root/build/$nf_tree"
  nf_log "building timer-baseline and Ninefold in build/$nf_tree"
  if ! { cmake "$dir" && cmake --build "$dir" -j "$jobs" --target timer-baseline Ninefold; } \
      >"$nf_work/build.log" 2>&1; then
    tail -20 "$nf_work/build.log" >&2
    nf_die "the build failed (log: $nf_work/build.log); retry later, or pass --no-build"
  fi
}

# --- what this run starts, and how it is ended -----------------------------

nf_xvfb_pid=""
nf_server_pid=""
nf_pids=()  # further processes of ours (programs, xclip)

nf_cleanup() {
  local pid
  for pid in "${nf_pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
  if [ -n "$nf_server_pid" ]; then
    # Ends every process of our prefix, and only those.
    "$nf_wineserver" -k >/dev/null 2>&1 </dev/null || true
    nf_wait_pid "$nf_server_pid" 10 || kill "$nf_server_pid" 2>/dev/null || true
  fi
  for pid in "${nf_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "$nf_xvfb_pid" ]; then
    kill "$nf_xvfb_pid" 2>/dev/null || true
    wait "$nf_xvfb_pid" 2>/dev/null || true
  fi
  nf_xvfb_pid="" nf_server_pid="" nf_pids=()
}

nf_wait_pid() {  # pid seconds: waits until the process is gone; 1 on timeout
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null; do
    # A child of ours stays a zombie until waited for.
    [ "$(nf_proc_state "$1")" = Z ] && return 0
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

nf_proc_state() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  stat="${stat##*) }"
  echo "${stat%% *}"
}

nf_start_xvfb() {
  local n
  for n in $(seq 91 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$nf_work/xvfb.log" 2>&1 </dev/null &
    nf_xvfb_pid=$!
    local deadline=$((SECONDS + 15))
    while kill -0 "$nf_xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
      # The display is ours once the lock names our Xvfb.
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$nf_xvfb_pid" ] &&
          xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        nf_log "Xvfb on $DISPLAY (pid $nf_xvfb_pid)"
        return 0
      fi
      sleep 0.1
    done
    kill "$nf_xvfb_pid" 2>/dev/null || true
    wait "$nf_xvfb_pid" 2>/dev/null || true
    nf_xvfb_pid=""
  done
  nf_die "no Xvfb display could be started above :90"
}

nf_start_wine() {
  mkdir -p "$WINEPREFIX"
  exec 9>"$WINEPREFIX.lock"
  flock -n 9 || nf_die "another measurement is using $WINEPREFIX; run one at a time"
  # With the lock ours, a server still up on this prefix is a leftover of
  # an earlier run of these scripts.
  if "$nf_wineserver" -k >/dev/null 2>&1 </dev/null; then
    nf_log "ended a wineserver left over on $WINEPREFIX"
    sleep 1
  fi
  "$nf_wineserver" -f -p >"$nf_work/wineserver.log" 2>&1 </dev/null &
  nf_server_pid=$!
  sleep 0.3
  kill -0 "$nf_server_pid" 2>/dev/null || nf_die "wineserver did not start (see $nf_work/wineserver.log)"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    nf_log "creating the Wine prefix $WINEPREFIX (once; about 20 s)"
    "$WINELOADER" wineboot -i >"$nf_work/wineboot.log" 2>&1 </dev/null &
    local boot=$!
    nf_wait_pid "$boot" 180 || nf_die "wineboot did not finish"
    wait "$boot" || nf_die "wineboot failed (see $nf_work/wineboot.log)"
  fi
  # Let the prefix's services come up before anything is measured.
  "$WINELOADER" cmd /c exit >"$nf_work/warmup.log" 2>&1 </dev/null &
  local warm=$!
  nf_wait_pid "$warm" 60 || true
  wait "$warm" 2>/dev/null || true
  nf_log "wineserver pid $nf_server_pid on $WINEPREFIX"
}

nf_begin() {  # work-folder-name [--no-build]: everything a run needs
  nf_setup_tree
  nf_work="$root/build/$nf_tree/perf-runs/$1"
  rm -rf "$nf_work"
  mkdir -p "$nf_work"
  trap nf_cleanup EXIT
  trap 'exit 130' INT TERM
  [ "${2:-}" = --no-build ] || nf_build
  [ -f "$nf_exe" ] && [ -f "$nf_baseline_exe" ] || nf_die "missing $nf_exe or $nf_baseline_exe"
  nf_start_xvfb
  nf_start_wine
}

# --- reading /proc ----------------------------------------------------------

nf_cpu_ms() {  # pid: utime + stime in ms (whole process, all threads), 0 if gone
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || { echo 0; return; }
  stat="${stat##*) }"
  local -a f
  read -r -a f <<<"$stat"
  echo $(( (f[11] + f[12]) * 1000 / clk_tck ))
}

nf_prefix_services() {  # pids of our prefix's processes but wineserver, Xvfb and $*
  local p skip
  for p in /proc/[0-9]*; do
    p="${p#/proc/}"
    [ "$p" = "$nf_server_pid" ] || [ "$p" = "$nf_xvfb_pid" ] && continue
    for skip in "$@"; do [ "$p" = "$skip" ] && continue 2; done
    grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$p/environ" 2>/dev/null && echo "$p"
  done
}

nf_services_each() {  # pids...: "pid comm cpu_ms" lines of those still there
  local p comm
  for p in "$@"; do
    comm="$(cat "/proc/$p/comm" 2>/dev/null)" || continue
    echo "$p $comm $(nf_cpu_ms "$p")"
  done
}

# The service processes that lived through a phase (explorer.exe, for one,
# comes and goes): logs each one's CPU ms per second and prints their sum.
nf_services_rate() {  # before-lines after-lines seconds
  local pairs
  pairs="$(join <(sort <<<"$1") <(sort <<<"$2"))"
  awk -v s="$3" '{ printf "%s%s(%s) %.1f", (NR > 1 ? ", " : ""), $2, $1, ($5 - $3) / s } END { print "" }' \
    <<<"$pairs" | sed 's/^/  services, CPU ms\/s: /' >&2
  awk -v s="$3" '{ t += $5 - $3 } END { printf "%.2f", t / s }' <<<"$pairs"
}

nf_status_kb() {  # pid field: a "kB" field of /proc/<pid>/status (VmRSS, RssAnon, VmSize...)
  awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0
}

# A sample of everything at one moment: sets <name>_t (s), <name>_cpu,
# <name>_server, <name>_xvfb (ms) and <name>_services (nf_services_each).
nf_sample() {  # name pid services...
  local name="$1" pid="$2"
  shift 2
  printf -v "${name}_t" '%s' "$EPOCHREALTIME"
  printf -v "${name}_cpu" '%s' "$(nf_cpu_ms "$pid")"
  printf -v "${name}_server" '%s' "$(nf_cpu_ms "$nf_server_pid")"
  printf -v "${name}_xvfb" '%s' "$(nf_cpu_ms "$nf_xvfb_pid")"
  printf -v "${name}_services" '%s' "$(nf_services_each "$@")"
}

nf_calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }

# --- the bare loop ----------------------------------------------------------

# Waits until the baseline's output has a line matching the pattern.
baseline_wait_for() {  # pattern file pid timeout-seconds if-ended if-late
  local deadline=$((SECONDS + $4))
  until grep -q "$1" "$2" 2>/dev/null; do
    kill -0 "$3" 2>/dev/null || nf_die "timer-baseline $5 (see $2.err)"
    [ "$SECONDS" -lt "$deadline" ] || nf_die "timer-baseline $6"
    sleep 0.02
  done
}

# Runs the bare loop for N seconds; sets bare_rate (ticks/s), bare_cpu,
# bare_server, bare_xvfb, bare_services (CPU ms per second) and
# bare_self_cpu (the loop's own GetProcessTimes figure, ms/s).
nf_run_bare() {  # seconds tag
  local seconds="$1" out="$nf_work/bare-$2.out"
  local services
  mapfile -t services < <(nf_prefix_services)
  (cd "$nf_work" && exec "$WINELOADER" "$nf_baseline_exe" "$seconds" 1500 >"$out" 2>"$out.err" </dev/null) &
  local pid=$!
  nf_pids+=("$pid")
  baseline_wait_for '^counting' "$out" "$pid" 60 "ended early" "did not start ticking"
  nf_sample b0 "$pid" "${services[@]}"
  baseline_wait_for '^cpu_ms' "$out" "$pid" $((${seconds%.*} + 60)) \
    "ended without its figures" "did not finish"
  nf_sample b1 "$pid" "${services[@]}"
  nf_wait_pid "$pid" 30 || nf_die "timer-baseline did not exit"
  wait "$pid" || nf_die "timer-baseline failed"
  local wall
  wall="$(nf_calc "$b1_t - $b0_t" 3)"
  # msvcrt writes CR LF line ends.
  tr -d '\r' <"$out" >"$out.txt"
  out="$out.txt"
  bare_rate="$(awk '$1 == "ticks_per_second" { print $2 }' "$out")"
  bare_cpu="$(nf_calc "($b1_cpu - $b0_cpu) / $wall")"
  bare_server="$(nf_calc "($b1_server - $b0_server) / $wall")"
  bare_xvfb="$(nf_calc "($b1_xvfb - $b0_xvfb) / $wall")"
  bare_services="$(nf_services_rate "$b0_services" "$b1_services" "$wall")"
  bare_self_cpu="$(nf_calc "$(awk '$1 == "cpu_ms" { print $2 }' "$out") / $(awk '$1 == "seconds" { print $2 }' "$out")")"
  nf_log "bare loop ($2): $bare_rate ticks/s, CPU $bare_cpu ms/s (own count $bare_self_cpu), wineserver $bare_server ms/s"
}

# --- Ninefold and its window ------------------------------------------------

# Starts a fresh copy of Ninefold in its own folder under the work folder and
# waits for its window; sets nf_pid, nf_win, nf_app_dir, nf_wx, nf_wy.
nf_start_ninefold() {  # tag
  nf_app_dir="$nf_work/$1/app"
  mkdir -p "$nf_app_dir"
  cp "$nf_exe" "$nf_app_dir/Ninefold.exe"
  # Started from another folder: the results file must go beside the exe.
  (cd "$nf_work/$1" && exec "$WINELOADER" "$nf_app_dir/Ninefold.exe" \
      >"$nf_work/$1/wine.out" 2>"$nf_work/$1/wine.err" </dev/null) &
  nf_pid=$!
  nf_pids+=("$nf_pid")
  nf_win=""
  local deadline=$((SECONDS + 60)) geometry
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$nf_pid" 2>/dev/null || nf_die "Ninefold ended before its window showed"
    nf_win="$(xdotool search --onlyvisible --pid "$nf_pid" --name '^Ninefold$' 2>/dev/null | head -1 || true)"
    if [ -n "$nf_win" ]; then
      geometry="$(xdotool getwindowgeometry --shell "$nf_win" 2>/dev/null || true)"
      # The first activation cuts the window to 400 pixels.
      grep -qx 'WIDTH=400' <<<"$geometry" && break
    fi
    sleep 0.2
  done
  [ -n "$nf_win" ] && grep -qx 'WIDTH=400' <<<"$geometry" || nf_die "Ninefold's 400-pixel window did not show"
  nf_wx="$(sed -n 's/^X=//p' <<<"$geometry")"
  nf_wy="$(sed -n 's/^Y=//p' <<<"$geometry")"
  local comm
  comm="$(cat "/proc/$nf_pid/comm" 2>/dev/null || true)"
  [ "$comm" = Ninefold.exe ] || nf_die "pid $nf_pid is '$comm', not the Ninefold.exe process"
  nf_log "Ninefold: Linux pid $nf_pid (comm $comm, owns X window $nf_win at $nf_wx,$nf_wy)"
  # The notes: X focus starts as PointerRoot; focus the window once, before
  # any click, so keys reach the Windows focus.
  xdotool windowfocus "$nf_win" 2>/dev/null || true
  sleep 0.5
}

# Mouse action at window coordinates; the pointer then leaves the window so
# no tooltip comes up.
nf_press() { xdotool mousemove --sync $((nf_wx + $1)) $((nf_wy + $2)) mousedown 1; }
nf_release() { xdotool mouseup 1; xdotool mousemove 5 5; }
nf_click() { nf_press "$1" "$2"; sleep 0.05; nf_release; }

nf_click_clear() { nf_click 383 146; }  # killbmp (376,139) 14x14
nf_click_start() { nf_click 308 106; }  # kn (288,92) 40x29
nf_press_exit() { nf_press 372 22; }    # kn2 (352,8) 40x29
nf_release_exit() { nf_release; }

nf_wait_for_file() {  # path seconds
  local deadline=$((SECONDS + $2))
  until [ -f "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

nf_clear() {
  nf_click_clear
  nf_wait_for_file "$nf_app_dir/combinations.txt" 10 || nf_die "Clear did not create combinations.txt"
}

nf_set_target() {  # text: through the editor that a press on the label opens
  nf_click 140 86  # numb (32,80) 217x13
  sleep 0.3
  xdotool type --delay 40 "$1"
  xdotool key Return
  sleep 0.3
}

# Releases Exit and waits for the process to end with code 0.
nf_exit() {
  nf_press_exit
  sleep 0.05
  nf_release_exit
  exit_t="$EPOCHREALTIME"
  nf_wait_pid "$nf_pid" 60 || nf_die "Ninefold did not end after Exit"
  local status=0
  wait "$nf_pid" || status=$?
  [ "$status" -eq 0 ] || nf_die "Ninefold ended with exit code $status"
}

# Reads the one report of combinations.txt; sets rep_target, rep_elapsed,
# rep_attempts, rep_hits and rep_lines (an array of the list lines), after
# checking its frame. Returns 1 with a message when it is malformed.
nf_read_report() {
  local file="$nf_app_dir/combinations.txt" stars
  stars="$(printf '%058d' 0 | tr 0 '*')"
  local -a all
  mapfile -t all < <(tr -d '\r' <"$file")
  local n=${#all[@]} frames
  frames="$(grep -c -x -F "$stars" < <(printf '%s\n' "${all[@]}") || true)"
  if [ "$n" -lt 6 ] || [ "${all[0]}" != "$stars" ] || [ "${all[n - 1]}" != "$stars" ] || [ "$frames" -ne 2 ]; then
    nf_log "combinations.txt does not hold exactly one report ($n lines, $frames frame lines)"
    return 1
  fi
  rep_target="${all[1]}" rep_elapsed="${all[2]}" rep_attempts="${all[3]}" rep_hits="${all[4]}"
  rep_lines=("${all[@]:5:n-6}")
}
