#!/usr/bin/env bash
# Checks that every C++ file is as the project's .clang-format writes it and
# that shellcheck finds nothing in the shell scripts. Exit status 1 when
# either finds something; `clang-format -i FILE` puts a file right.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

status=0
mapfile -t sources < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.inc')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check-sources: files above differ from .clang-format's layout" >&2
  status=1
fi
mapfile -t scripts < <(git ls-files -co --exclude-standard '*.sh')
if ! shellcheck -x test run .ci/run "${scripts[@]}"; then status=1; fi
mapfile -t templates < <(git ls-files -co --exclude-standard 'cmake/*.sh.in')
if ! shellcheck -x --shell=sh "${templates[@]}"; then status=1; fi
[ "$status" -eq 0 ] && echo "check-sources: ${#sources[@]} C++ files formatted, $((${#scripts[@]} + ${#templates[@]} + 3)) shell scripts clean" >&2
exit "$status"
