#!/usr/bin/env bash
# Checks that every C++ file is as the project's .clang-format writes it,
# that shellcheck finds nothing in the shell scripts, that the paths of
# the project the tracked texts name exist, and that each folder's code
# includes only what its row of the layout table allows. Exit status 1 when any finds
# something; `clang-format -i FILE` puts a file right.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

status=0
mapfile -t sources < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.inc')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check-sources: files above differ from .clang-format's layout" >&2
  status=1
fi
mapfile -t scripts < <(git ls-files -co --exclude-standard '*.sh' '*.bash')
if ! shellcheck -x test run .ci/run "${scripts[@]}"; then status=1; fi
mapfile -t templates < <(git ls-files -co --exclude-standard 'cmake/*.sh.in')
if ! shellcheck -x --shell=sh "${templates[@]}"; then status=1; fi
# Every folder/file path of the project that a tracked text names (in a
# comment, a README, a script) exists: a move must take its mentions along.
# A path inside a longer one (a build folder's, ${PROJECT_BINARY_DIR}/...)
# is not the project's.
folders=$(git ls-files | sed -n 's|/.*||p' | sort -u | paste -sd '|')
missing=0
while IFS=: read -r file path; do
  if [ ! -e "$path" ]; then
    echo "check-sources: $file names $path, which does not exist" >&2
    missing=1
  fi
done < <(git ls-files -co --exclude-standard | grep -vE '\.(png|bmp|ico)$' |
  xargs grep -oHP "(?<![\w/.\$}-])(?:$folders)/[\w./-]*\w\.(?:h|cpp|inc|cmake|sh|md|txt|in|rc|manifest|bmp|ico|png|json)\b" |
  sort -u)
[ "$missing" -eq 0 ] || status=1
# Each folder includes only what its row of the layout table allows.
layout_table=docs/developing.md
if ! git ls-files -co --exclude-standard '*.cpp' '*.h' '*.inc' | xargs grep -H '^#include "' |
    sed 's/:#include "\([^"]*\)".*/ \1/' |
    awk -f scripts/layout-rule.awk "$layout_table" - | sed 's/^/check-sources: /' >&2; then
  echo "check-sources: includes above break the layout table of $layout_table" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "check-sources: ${#sources[@]} C++ files formatted, $((${#scripts[@]} + ${#templates[@]} + 3)) shell scripts clean" >&2
exit "$status"
