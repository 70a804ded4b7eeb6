# bash completion for ninefold-eval and ninefold-solve.
#
# The options come from the tool's own --help (its option column), so that
# they cannot drift from what it takes; an option already given is not
# offered again, but --targets, which takes a file each time. --targets
# takes a file, --format its two names; the other values (a separator,
# numbers, a prefix) are the user's to type. A value may follow its
# option as the next word or after "=".

# The tool's options; with "value", only those that take a value.
_ninefold_options() {  # tool [value]
  if [ "${2:-}" = value ]; then
    "$1" --help 2>/dev/null | sed -n 's/^  \(--[a-z]\{1,\}\) [A-Z].*/\1/p'
  else
    "$1" --help 2>/dev/null | sed -n 's/^  \(--[a-z]\{1,\}\).*/\1/p'
  fi
}

# The options offered: those not yet given, but --targets.
_ninefold_unused_options() {  # tool given-words...
  local tool=$1 option word
  shift
  for option in $(_ninefold_options "$tool"); do
    if [ "$option" != --targets ]; then
      for word in "$@"; do
        [ "${word%%=*}" = "$option" ] && continue 2
      done
    fi
    printf '%s\n' "$option"
  done
}

_ninefold() {
  local tool="${COMP_WORDS[0]}" cur="${COMP_WORDS[COMP_CWORD]}" option="" before=""
  COMPREPLY=()
  [ "$COMP_CWORD" -gt 0 ] && option="${COMP_WORDS[COMP_CWORD - 1]}"
  # "--option=value": bash breaks it into "--option" "=" "value" (with
  # "=" in COMP_WORDBREAKS, as it is by default), or leaves it whole.
  if [ "$cur" = "=" ]; then
    cur=""
  elif [ "$option" = "=" ] && [ "$COMP_CWORD" -gt 1 ]; then
    option="${COMP_WORDS[COMP_CWORD - 2]}"
  elif [[ "$cur" == --*=* ]]; then
    option="${cur%%=*}"
    before="${option}="
    cur="${cur#*=}"
  fi
  case "$option" in
    --targets)  # a file of targets
      compopt -o filenames 2>/dev/null || true  # outside a completion (a test) there is none
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      ;;
    --format)
      mapfile -t COMPREPLY < <(compgen -W "text tsv" -- "$cur")
      ;;
    --*)
      if _ninefold_options "$tool" value | grep -qxF -- "$option"; then
        return  # the option's value, the user's to type
      fi
      ;;
  esac
  if [ ${#COMPREPLY[@]} -gt 0 ] || [ -n "$before" ]; then
    COMPREPLY=("${COMPREPLY[@]/#/$before}")
    return
  fi
  case "$option" in --targets | --format) return ;; esac
  if [[ "$cur" == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_ninefold_unused_options "$tool" \
      "${COMP_WORDS[@]:1:COMP_CWORD-1}")" -- "$cur")
  fi
}

complete -F _ninefold ninefold-eval ninefold-solve
