# fish completion for ninefold-eval and ninefold-solve (installed once
# under each tool's name, which it reads from its own file name).
#
# The options and their descriptions come from the tool's own --help (its
# option column and each option's first line of help), so that they cannot
# drift from what it takes. An option already given is not offered again,
# but --targets, which takes a file each time; --format takes one of its
# two names; the other values (a separator, numbers, a prefix) are the
# user's to type, as are ninefold-solve's targets. A value may follow its
# option as the next word or after "=".

# Whether --name is on the line before the word being completed, as a
# word or with "=": for an option with a value, but the word just before
# it, whose value is being typed.
function __ninefold_given --argument-names name takes_value
    set --local tokens (commandline --current-process --tokenize --cut-at-cursor)
    set --erase tokens[1]
    if test -n "$takes_value"; and test (count $tokens) -gt 0; and test "$tokens[-1]" = "--$name"
        set --erase tokens[-1]
    end
    string match --quiet --regex -- '^--'$name'(=|$)' $tokens
end

function __ninefold_complete --argument-names tool
    complete --command $tool --no-files
    set --local pattern '^  --(?<name>[a-z]+)(?: (?<value>[A-Z]+))?(?:, --[a-z]+=[A-Z]+)? +(?<help>.*)$'
    for line in ($tool --help 2>/dev/null)
        string match --regex --quiet -- $pattern $line; or continue
        set --local once --condition "not __ninefold_given $name $value"
        if test -z "$value"
            complete --command $tool --long-option $name --description $help $once
        else if test $name = targets
            complete --command $tool --long-option $name --require-parameter --force-files --description $help
        else if test $name = format
            complete --command $tool --long-option $name --exclusive --arguments 'text tsv' --description $help $once
        else
            complete --command $tool --long-option $name --exclusive --description $help $once
        end
    end
end

__ninefold_complete (path change-extension '' (path basename (status filename)))
