# bash completion for ninefold-eval and ninefold-solve.
#
# The options come from the tool's own --help (its option column), so that
# they cannot drift from what it takes. --targets takes a file; the other
# values (a separator, numbers, a prefix) are the user's to type.

# The tool's options; with "value", only those that take a value.
_ninefold_options() {  # tool [value]
  if [ "${2:-}" = value ]; then
    "$1" --help 2>/dev/null | sed -n 's/^  \(--[a-z]\{1,\}\) [A-Z].*/\1/p'
  else
    "$1" --help 2>/dev/null | sed -n 's/^  \(--[a-z]\{1,\}\).*/\1/p'
  fi
}

_ninefold() {
  local cur="${COMP_WORDS[COMP_CWORD]}" previous=""
  COMPREPLY=()
  [ "$COMP_CWORD" -gt 0 ] && previous="${COMP_WORDS[COMP_CWORD - 1]}"
  if [ "$previous" = --targets ]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")  # a file of targets
    return
  fi
  if [[ "$previous" == --* ]] &&
     _ninefold_options "${COMP_WORDS[0]}" value | grep -qxF -- "$previous"; then
    return  # the option's value
  fi
  if [[ "$cur" == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_ninefold_options "${COMP_WORDS[0]}")" -- "$cur")
  fi
}

complete -F _ninefold ninefold-eval ninefold-solve
