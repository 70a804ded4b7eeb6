#!/usr/bin/env zsh
# The tools' zsh completion, driven as zsh drives it: an interactive zsh
# on a pseudo-terminal is given the words typed so far and a Tab, and
# what the completion would offer is read back.
#
#   zsh_completion.zsh COMPLETION-FOLDER TOOLS-FOLDER
emulate -L zsh
zmodload zsh/zpty
completion_folder=${1:A} tools=${2:A}
failures=0

# The candidates offered for the typed line (its last word completed),
# sorted, one a line.
offered() {  # typed-line
  zpty completing zsh -f -i
  zpty -w completing "PS1= PROMPT= RPROMPT=; fpath=($completion_folder \$fpath); PATH=$tools:\$PATH
autoload -Uz compinit; compinit -u -D
zstyle ':completion:*' insert-tab false
# What the completion adds is printed, not inserted; then the shell ends.
compadd() {
  if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\\ * ]]; then builtin compadd \"\$@\"; return; fi
  local -a hits; builtin compadd -A hits \"\$@\"; local added=\$?
  print -rl -- '' \${hits/#/offered:}
  return added
}
comppostfuncs=(exit)
bindkey '^I' complete-word
print -r -- ready:"
  local line all=""
  while zpty -r completing line; do
    [[ $line == ready:* ]] && break
  done
  zpty -w -n completing "$1"$'\t'
  while zpty -r completing line; do all+=$line; done
  zpty -d completing
  print -rl -- ${(o)${(M)${(f)all//$'\r'/}:#offered:*}#offered:}
}

offers() {  # expected (words apart by spaces, sorted) typed-line
  local got="${(j: :)${(f)$(offered $2)}}"
  if [[ $got != $1 ]]; then
    print -r -- "'$2': offers '$got', expected '$1'" >&2
    failures=$((failures + 1))
  fi
}

scratch=$(mktemp -d)
trap 'rm -rf $scratch' EXIT
touch $scratch/targets.txt $scratch/other.txt
offers "--nearest" "ninefold-solve --ne"
offers "--separator --steps" "ninefold-eval --s"
offers "--list" "ninefold-solve 100 --l"
offers "" "ninefold-solve --quiet 100 --q"
offers "--targets" "ninefold-solve --targets a.txt --ta"
# A file's name is offered in its folder (the folder is typed already).
offers "targets.txt" "ninefold-solve --targets $scratch/ta"
offers "targets.txt" "ninefold-solve --targets=$scratch/ta"
offers "text tsv" "ninefold-solve --format t"
offers "tsv" "ninefold-solve --format=ts"
offers "" "ninefold-solve --count 1"
(( failures == 0 )) && print "the zsh completion offers each tool's options and values"
exit $(( failures > 0 ))
