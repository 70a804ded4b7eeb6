# shellcheck shell=bash
# Shared by ./run, ./test, the scripts and the end-to-end tests' build: the
# build trees and which Windows tree this machine can execute.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

# The product is the 32-bit build/win32/Ninefold.exe. Some machines (kernels
# without 32-bit support) cannot execute 32-bit code at all, not even under
# Wine; there the same sources are also built as a 64-bit program in
# build/win64, and that is what runs.
can_run_32bit() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}

windows_tree() {
  if can_run_32bit; then echo win32; else echo win64; fi
}

# Each tree is a preset of CMakePresets.json (host, win32, win64, sanitize),
# built in build/<tree>.
configure_tree() {  # tree [extra cmake args...]
  local tree="$1"
  shift
  (cd "$root" && cmake --preset "$tree" "$@" >/dev/null)
}

# Configures a tree only when it has never been: a configured tree's build
# configures itself again whenever its CMake inputs change.
ensure_configured() {  # tree
  [ -f "$root/build/$1/CMakeCache.txt" ] || configure_tree "$1"
}

configure_and_build() {  # tree [extra cmake args...]
  configure_tree "$@"
  cmake --build "$root/build/$1" -j "$jobs"
}

# The measurement programs: Ninefold and the bare timer loop in the Windows
# tree this machine runs, and the native program that drives them.
build_measurement() {  # native-program
  local tree
  tree="$(windows_tree)"
  echo "building timer-baseline and Ninefold in build/$tree, $1 in build/host" >&2
  configure_tree "$tree"
  cmake --build "$root/build/$tree" -j "$jobs" --target timer-baseline Ninefold >/dev/null
  configure_tree host "-DNINEFOLD_WINDOWS_TREE=$root/build/$tree"
  cmake --build "$root/build/host" -j "$jobs" --target "$1" >/dev/null
}

build_windows_trees() {
  configure_and_build win32
  if [ "$(windows_tree)" = win64 ]; then
    echo "note: this machine cannot execute 32-bit code; the Windows tests and the" >&2
    echo "      program run from the 64-bit build of the same sources (build/win64)." >&2
    configure_and_build win64
  fi
}

# The Windows release, build/win32/Ninefold-<version>-win32.zip, from the
# built tree (release/CMakeLists.txt says what it holds).
package_release() {
  (cd "$root/build/win32" && cpack -G ZIP >cpack.log) || { cat "$root/build/win32/cpack.log" >&2; return 1; }
  sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$root/build/win32/cpack.log"
}

# Shows the calling script's opening comment, its help.
show_script_help() {
  sed -n '2,/^[^#]/{/^#/!q;s/^# \{0,1\}//;p}' "$0"
}

# Builds a measurement program (unless --no-build is among the arguments)
# and runs it with the other arguments; --help shows the calling script's
# opening comment.
run_measurement() {  # native-program [arguments...]
  local program="$1" build=yes argument
  shift
  local -a passed=()
  for argument in "$@"; do
    case "$argument" in
      --no-build) build="" ;;
      -h|--help) show_script_help; return 0 ;;
      *) passed+=("$argument") ;;
    esac
  done
  [ -z "$build" ] || build_measurement "$program"
  exec "$root/build/host/measurements/$program" "${passed[@]}"
}
