#!/usr/bin/env bash
# Runs the product's own 32-bit build (build/win32) on a machine whose kernel
# cannot execute 32-bit code, through qemu-i386 user-mode emulation, which
# emulates the x87 with its 64-bit precision control:
#  - its arithmetic tests (arithmetic_tests.exe) and its solver's tests
#    (solver_tests.exe) but the walks over whole subspaces and the value
#    classes' (each build of which takes the emulator's software x87
#    minutes), and the runner's, which need threads; the classes are held
#    to the native tool's by the tools' comparison below;
#  - its ninefold-solve.exe and ninefold-eval.exe against the native ones
#    (tools/tests/compare_windows_tools.cmake), and on arguments that the
#    code page cannot hold;
#  - its Ninefold.exe end to end: every end-to-end test
#    (e2e/ninefold_e2e_tests), on an Xvfb of their own.
#
# Each 32-bit Wine process runs in the emulator: a wrapper starts the loader
# as `exec qemu-i386-static /usr/lib/wine/wine ...`, so the process keeps
# its pid (the end-to-end tests find the window by it), and
# WINELOADERNOEXEC keeps the loader from handing over to a second 32-bit
# program. A 32-bit prefix cannot be booted that way (wineboot starts
# further 32-bit programs), so the programs get a 64-bit prefix, booted
# natively, whose 32-bit system folder is filled with Wine's 32-bit builtin
# DLLs, as booting it with 32-bit support would; the end-to-end tests get a
# copy of their own (their rig ends every process of its prefix). The
# probes they run beside the program (the window class, Wine's clipboard)
# are the 64-bit build's (build/win64), which need no emulator.
#
# The emulated loader preloads emulator/noreplace_mmap.cpp (built here for
# i386 without the C library), which gives Wine's MAP_FIXED_NOREPLACE the
# kernel's meaning that qemu 7.2 lacks: without it every start takes
# minutes of Wine's address-space reservation, with it about a second.
# The two lanes (the test programs, then ninefold-solve.exe; the window)
# run side by side, in prefixes of their own. Programs with more than one
# thread crash under qemu-i386 in Wine (ninefold-solve runs with
# --threads 1 here; the threads are tested by the 64-bit build).
#
# Exit status 0 when everything passes, 1 when something fails, 2 when the
# emulator is missing.
set -uo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

emulator=/usr/bin/qemu-i386-static
builtins32=/usr/lib/i386-linux-gnu/wine/i386-windows
tree="$root/build/win32"
host="$root/build/host"
[ -x "$emulator" ] && [ -d "$builtins32" ] || exit 2

export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=/usr/lib/wine/wineserver64
programs_prefix="$tree/wineprefix-emulated"
window_prefix="$host/e2e/wineprefix-emulated"

# A 64-bit prefix, booted natively, with the 32-bit builtins in syswow64.
make_prefix() {  # folder
  local prefix="$1"
  if [ ! -f "$prefix/system.reg" ]; then
    echo "creating Wine prefix $prefix (takes a while once)" >&2
    mkdir -p "$prefix"
    if ! WINEPREFIX="$prefix" /usr/lib/wine/wine64 wineboot -i >"$prefix.wineboot.log" 2>&1 </dev/null; then
      echo "wineboot failed; see $prefix.wineboot.log" >&2
      return 1
    fi
    WINEPREFIX="$prefix" "$wineserver" -w
  fi
  mkdir -p "$prefix/drive_c/windows/syswow64"
  cp -n "$builtins32"/* "$prefix/drive_c/windows/syswow64/"
}

make_prefix "$programs_prefix" || exit 1
if [ ! -f "$window_prefix/system.reg" ]; then
  mkdir -p "$(dirname "$window_prefix")"
  cp -a "$programs_prefix" "$window_prefix"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
noreplace="$scratch/noreplace_mmap.so"
if ! g++ -m32 -std=c++20 -O2 -fPIC -shared -nostdlib -fno-exceptions -fno-rtti \
  -fno-stack-protector -Wall -Wextra -Werror -o "$noreplace" "$root/emulator/noreplace_mmap.cpp"; then
  echo "could not build emulator/noreplace_mmap.cpp for i386" >&2
  exit 1
fi
# The 32-bit loader, and beside it the 64-bit one, which Wine looks for
# under the same name with "64" added when a 64-bit program starts (the
# prefix's explorer.exe, for one).
mkdir "$scratch/bin"
loader="$scratch/bin/wine"
cat >"$loader" <<WRAPPER
#!/bin/sh
# The 32-bit Wine loader in the emulator, keeping the caller's pid.
LD_PRELOAD="$noreplace" WINELOADERNOEXEC=1 exec $emulator /usr/lib/wine/wine "\$@"
WRAPPER
chmod +x "$loader"
ln -s /usr/lib/wine/wine64 "$scratch/bin/wine64"

# One 32-bit program of build/win32 in the emulator, its output in a file.
emulated() {  # prefix name program arguments...
  local prefix="$1" name="$2"
  shift 2
  WINEPREFIX="$prefix" "$loader" "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" </dev/null
}

report() {  # name status [what passed]
  if [ "$2" -eq 0 ]; then
    echo "PE32 $1: passed${3:+ ($3)}"
  else
    echo "PE32 $1: FAILED" >&2
    cat "$scratch/$1.out" "$scratch/$1.err" >&2
  fi
  return "$2"
}

gtest_summary() { grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$scratch/$1.out" | head -n 1; }

# The test programs, one after the other; then the tools against the
# native ones.
tests_lane() {
  local status=0 result
  WINEPREFIX="$programs_prefix" "$wineserver" -p >/dev/null 2>&1 </dev/null

  emulated "$programs_prefix" arithmetic "$tree/arithmetic/arithmetic_tests.exe"
  result=$?
  report arithmetic "$result" "$(gtest_summary arithmetic)" || status=1

  emulated "$programs_prefix" solver "$tree/solver/solver_tests.exe" \
    --gtest_filter='-SpaceWalk.GivesTheEvaluatorsTextForEveryExpressionOfASubspace:RunTasks.*:ValueClasses.*:ResultsRoundingInto.*'
  result=$?
  report solver "$result" "$(gtest_summary solver)" || status=1

  WINEPREFIX="$programs_prefix" cmake -DNATIVE_SOLVE="$host/tools/ninefold-solve" \
    -DNATIVE_EVAL="$host/tools/ninefold-eval" -DWINDOWS_SOLVE="$tree/tools/ninefold-solve.exe" \
    -DWINDOWS_EVAL="$tree/tools/ninefold-eval.exe" -DRUN="$loader" -DWORK="$scratch" \
    -P "$root/tools/tests/compare_windows_tools.cmake" >"$scratch/tools.out" 2>"$scratch/tools.err"
  result=$?
  report tools "$result" "ninefold-solve.exe (a target, a list, the tally, the nearest values) and ninefold-eval.exe (with its steps) write what the native ones write" || status=1

  WINEPREFIX="$programs_prefix" cmake -DSOLVE="$tree/tools/ninefold-solve.exe" \
    -DEVAL="$tree/tools/ninefold-eval.exe" -DEMULATOR="$loader" -DWORK="$scratch" \
    -P "$root/tools/tests/windows_arguments.cmake" >"$scratch/arguments.out" 2>"$scratch/arguments.err"
  result=$?
  report arguments "$result" "ninefold-solve.exe and ninefold-eval.exe answer for the text typed" || status=1

  WINEPREFIX="$programs_prefix" "$wineserver" -k >/dev/null 2>&1 </dev/null
  return "$status"
}

# The window: every end-to-end test, with the PE32.
window_lane() {
  local result
  NINEFOLD_E2E_EXE="$tree/Ninefold.exe" NINEFOLD_E2E_WINE_LOADER="$loader" \
    NINEFOLD_E2E_WINESERVER="$wineserver" NINEFOLD_E2E_WINEARCH=win64 \
    NINEFOLD_E2E_WINEPREFIX="$window_prefix" NINEFOLD_E2E_PATIENCE=5 \
    NINEFOLD_E2E_PROBES="$root/build/win64/e2e/probes" \
    NINEFOLD_E2E_PROBE_LOADER=/usr/lib/wine/wine64 \
    "$host/e2e/ninefold_e2e_tests" >"$scratch/window.out" 2>"$scratch/window.err"
  result=$?
  report window "$result" "$(gtest_summary window) on Ninefold.exe"
  WINEPREFIX="$window_prefix" "$wineserver" -k >/dev/null 2>&1 </dev/null
  return "$result"
}

tests_lane &
tests=$!
window_lane &
window=$!
status=0
wait "$tests" || status=1
wait "$window" || status=1
exit $status
