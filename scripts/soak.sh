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
# The native build/host/measurements/ninefold-soak does the runs, on the
# end-to-end rig with an Xvfb, a wineserver and a Wine prefix of its own
# (build/<tree>/perf-wineprefix, shared with measure-ticks.sh), and ends
# only what it started. Exit code 0 when every check passes, 3 when a check
# fails, 1 when the run itself fails. Files of the last run stay in
# build/<tree>/perf-runs/soak/.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
run_measurement ninefold-soak "$@"
