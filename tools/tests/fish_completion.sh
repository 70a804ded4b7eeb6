#!/usr/bin/env bash
# The tools' fish completion, as fish itself completes a line (complete
# --do-complete): installed under each tool's name, as the package does.
#
#   fish_completion.sh COMPLETION-FILE TOOLS-FOLDER
set -uo pipefail
completion="$1"
PATH="$(cd "$2" && pwd):$PATH"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/completions" "$scratch/files"
for tool in ninefold-eval ninefold-solve; do cp "$completion" "$scratch/completions/$tool.fish"; done
touch "$scratch/files/targets.txt" "$scratch/files/other.txt"
cd "$scratch/files" || exit 1

status=0
offers() {  # expected (words apart by spaces) typed-line
  local got
  got=$(fish --no-config -c "set fish_complete_path $scratch/completions \$fish_complete_path
complete --do-complete '$2'" 2>&1 | cut -f1 | sort | tr '\n' ' ')
  if [ "${got% }" != "$1" ]; then
    echo "'$2': offers '${got% }', expected '$1'" >&2
    status=1
  fi
}

offers "--nearest" "ninefold-solve --ne"
offers "--separator --steps" "ninefold-eval --s"
offers "--list" "ninefold-solve 100 --l"
offers "" "ninefold-solve --quiet 100 --q"
offers "" "ninefold-solve --count=5 --nearest 1 --co"
offers "--steps" "ninefold-eval --separator , --s"
offers "--targets" "ninefold-solve --targets a.txt --ta"
offers "targets.txt" "ninefold-solve --targets ta"
offers "--targets=targets.txt" "ninefold-solve --targets=ta"
offers "text tsv" "ninefold-solve --format t"
offers "--format=tsv" "ninefold-solve --format=ts"
offers "" "ninefold-solve --count 1"
offers "" "ninefold-solve 10"
[ "$status" -eq 0 ] && echo "the fish completion offers each tool's options and values"
exit "$status"
