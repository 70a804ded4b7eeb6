#!/usr/bin/env bash
# The tools' bash completion, driven as bash drives it: for a few words
# typed so far, what it offers.
#
#   bash_completion.sh COMPLETION-FILE TOOLS-FOLDER
set -euo pipefail
completion="$1"
PATH="$2:$PATH"
# shellcheck source=tools/completion/ninefold.bash
source "$completion"

status=0
offers() {  # expected-words... -- words typed (the last one being completed)
  local -a expected=() typed=()
  while [ "$1" != -- ]; do expected+=("$1"); shift; done
  shift
  typed=("$@")
  COMP_WORDS=("${typed[@]}")
  COMP_CWORD=$((${#typed[@]} - 1))
  COMPREPLY=()
  _ninefold
  if [ "${COMPREPLY[*]}" != "${expected[*]}" ]; then
    echo "'${typed[*]}': offers '${COMPREPLY[*]}', expected '${expected[*]}'" >&2
    status=1
  fi
}

for tool in ninefold-eval ninefold-solve; do
  complete -p "$tool" | grep -q -- '-F _ninefold' || { echo "no completion for $tool" >&2; status=1; }
done
offers --nearest -- ninefold-solve --ne
offers --list -- ninefold-solve 100 --l
offers --separator --steps -- ninefold-eval --s
offers --prefix -- ninefold-solve --quiet --pr
offers -- ninefold-solve --nearest -     # a value (a negative X): the user's, no option
offers -- ninefold-eval --separator -   # likewise
offers -- ninefold-eval --bogus
# --targets takes a file.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/targets.txt" "$scratch/other.txt"
offers "$scratch/targets.txt" -- ninefold-solve --targets "$scratch/ta"
# ... after "=" too, as bash breaks the word and as it leaves it whole.
offers "$scratch/targets.txt" -- ninefold-solve --targets = "$scratch/ta"
offers "--targets=$scratch/targets.txt" -- ninefold-solve "--targets=$scratch/ta"
offers tsv -- ninefold-solve --format = ts
offers text tsv -- ninefold-solve --format t
offers --format=tsv -- ninefold-solve --format=ts
offers -- ninefold-solve --count = 1
# An option given is not offered again, but --targets, for more files.
offers --quiet -- ninefold-solve --q
offers -- ninefold-solve --quiet 100 --q
offers -- ninefold-solve --count=5 --nearest 1 --co
offers --steps -- ninefold-eval --separator , --s
offers --targets -- ninefold-solve --targets a.txt --ta
[ "$status" -eq 0 ] && echo "the bash completion offers each tool's options and values"
exit "$status"
