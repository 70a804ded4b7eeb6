#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over the project's own
# sources: the native ones from build/host, the Windows-only ones from
# build/win32 (for the mingw-w64 target, with its headers), the fuzz
# targets from build/sanitize. Each tree is configured first (its preset
# writes compile_commands.json). Exit status 1 on any finding.
#
#   scripts/tidy.sh [--jobs N]
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) show_script_help; exit 0 ;;
    *) echo "unknown argument $1 (see --help)" >&2; exit 1 ;;
  esac
done

# The folders of the project's own C++, as .clang-tidy's header filter names them.
own=$(sed -n "s/^HeaderFilterRegex: '\\^\/\\.\\*\/(\(.*\))\/'$/\1/p" "$root/.clang-tidy")
[ -n "$own" ] || { echo "tidy: no folders in .clang-tidy's HeaderFilterRegex" >&2; exit 1; }

# The mingw-w64 headers, for clang to read the Windows sources as gcc does.
mingw_arguments() {
  echo "--extra-arg=--target=i686-w64-mingw32"
  echo "--extra-arg=-nostdinc++"
  echo "--extra-arg=-Wno-unknown-warning-option"
  echo "--extra-arg=-Wno-sign-conversion"
  i686-w64-mingw32-g++-posix -E -x c++ - -v </dev/null 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search list/p' |
    sed -n 's/^ \(\/.*\)$/--extra-arg=-isystem\1/p'
}

status=0
tidy() {  # tree file-regex [extra arguments...]
  local tree="$1" files="$2"
  shift 2
  echo "clang-tidy: build/$tree ($files)" >&2
  run-clang-tidy -p "$root/build/$tree" -quiet -j "$jobs" "$@" "$files" || status=1
}

configure_tree host
configure_tree win32
configure_tree sanitize

# The Windows-only sources: the project's own that the win32 tree compiles
# and the host tree does not, as one regular expression of their paths.
compiled() {  # tree
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$root/build/$1/compile_commands.json" | sort -u
}
windows_only=$(comm -23 <(compiled win32) <(compiled host) | grep -E "^$root/($own)/" |
  sed 's/[].[\\*^$+?(){}|]/\\&/g' | paste -sd '|')
[ -n "$windows_only" ] || { echo "tidy: no Windows-only sources in build/win32" >&2; exit 1; }
# The gcc trees' -Wconversion means gcc's set, without sign conversions.
tidy host "^$root/($own)/" -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-sign-conversion
mapfile -t mingw < <(mingw_arguments)
tidy win32 "^($windows_only)$" "${mingw[@]/--extra-arg=/-extra-arg=}"
tidy sanitize "^$root/fuzz/"
[ "$status" -eq 0 ] && echo "clang-tidy: no findings" >&2
exit "$status"
