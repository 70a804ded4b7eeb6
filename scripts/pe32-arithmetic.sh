#!/usr/bin/env bash
# Runs the arithmetic tests of the product's own 32-bit build (the evaluator's
# and the number text's: arithmetic_tests.exe and number_text_tests.exe of
# build/win32) on a machine whose kernel cannot execute 32-bit code, through
# qemu-i386 user-mode emulation, which emulates the x87 with its 64-bit
# precision control.
#
# Each 32-bit Wine process runs in the emulator (WINELOADERNOEXEC keeps the
# loader from handing over to a second 32-bit program). A 32-bit prefix
# cannot be booted that way (wineboot starts further 32-bit programs), so the
# tests get a 64-bit prefix, booted natively, whose 32-bit system folder is
# filled with Wine's 32-bit builtin DLLs, as booting it with 32-bit support
# would. Both programs run at once: nearly all their time is Wine's start-up
# in the emulator.
#
# Exit status 0 when both pass, 1 when one fails, 2 when the emulator is
# missing.
set -uo pipefail
source "$(dirname "$0")/common.sh"

emulator=/usr/bin/qemu-i386-static
builtins32=/usr/lib/i386-linux-gnu/wine/i386-windows
tree="$root/build/win32"
[ -x "$emulator" ] && [ -d "$builtins32" ] || exit 2

export WINEPREFIX="$tree/wineprefix-emulated"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=/usr/lib/wine/wineserver64

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "creating Wine prefix $WINEPREFIX (takes a while once)" >&2
  mkdir -p "$WINEPREFIX"
  if ! /usr/lib/wine/wine64 wineboot -i >"$tree/wineboot-emulated.log" 2>&1 </dev/null; then
    echo "wineboot failed; see $tree/wineboot-emulated.log" >&2
    exit 1
  fi
  "$wineserver" -w
fi
mkdir -p "$WINEPREFIX/drive_c/windows/syswow64"
cp -n "$builtins32"/* "$WINEPREFIX/drive_c/windows/syswow64/"

"$wineserver" -p >/dev/null 2>&1 </dev/null
scratch=$(mktemp -d)
programs=(arithmetic/arithmetic_tests.exe arithmetic/number_text_tests.exe)
pids=()
for program in "${programs[@]}"; do
  name=$(basename "$program" .exe)
  # Wine's services may keep inherited handles open: write to files, wait
  # by pid.
  WINELOADERNOEXEC=1 "$emulator" /usr/lib/wine/wine "$tree/$program" \
    >"$scratch/$name.out" 2>"$scratch/$name.err" </dev/null &
  pids+=($!)
done

status=0
for i in "${!programs[@]}"; do
  name=$(basename "${programs[$i]}" .exe)
  if wait "${pids[$i]}"; then
    echo "PE32 $name: passed ($(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$scratch/$name.out" | head -n 1))"
  else
    status=1
    echo "PE32 $name: FAILED" >&2
    cat "$scratch/$name.out" "$scratch/$name.err" >&2
  fi
done
"$wineserver" -k >/dev/null 2>&1
rm -rf "$scratch"
exit $status
