#!/usr/bin/env bash
# Measures the search's tick rate and CPU cost against a bare 1 ms SetTimer
# loop (measurements/timer_baseline.cpp), in one run, so that the machine's
# load of the moment weighs on both alike.
#
#   scripts/measure-ticks.sh [--seconds N] [--bare-seconds N] [--rounds R] [--no-build]
#
#   --seconds N       how long each search runs between Start and Exit (60)
#   --bare-seconds N  how long each bare loop counts (30)
#   --rounds R        bare, then R times (search, bare) (1)
#   --no-build        use the programs as they are built
#
# It builds the two programs of the Windows tree this machine runs
# (build/win32 where 32-bit code runs, else build/win64) and the native
# build/host/measurements/ninefold-measure-ticks, which does the rest on the
# end-to-end rig: an Xvfb of its own (the first free display above :90), a
# persistent wineserver on a Wine prefix of its own
# (build/<tree>/perf-wineprefix, created once and reused) and, in a scratch
# folder, a copy of Ninefold.exe so that its results file is ours. The
# search is driven with real X input: Clear, Start, wait, Exit. Its ticks
# are the attempts count of the report divided by 9, over the wall time
# from the Start release to the Exit release.
#
# CPU times are utime + stime of /proc/<pid>/stat. Under Wine the Linux
# process that the loader starts becomes the Windows process itself (its
# /proc comm turns into "Ninefold.exe"), so that pid is the one measured;
# the program checks that the window belongs to it. wineserver (which keeps
# the timers and posts WM_TIMER), Xvfb (which draws the window) and the
# prefix's service processes are counted separately.
#
# Exit code: 0 when the goals are met (ticks at least 95% of the bare rate,
# CPU per second at most 1.5x the bare loop's), 3 when a goal is missed, 1
# when the measurement itself fails. Files of the last run stay in
# build/<tree>/perf-runs/measure/.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
run_measurement ninefold-measure-ticks "$@"
