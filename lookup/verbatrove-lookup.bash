# bash completion for verbatrove-lookup: its options, and file names after
# -d and --dictionary. The words to look up are the user's own.
_verbatrove_lookup()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev='' i
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # --dictionary=FILE comes split at the '='.
    if [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == = ]]; then
        cur=''
    fi
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && return 0
    done
    case $prev in
    -d | --dictionary)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return 0
        ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-c --count --json -d --dictionary -v --verbose
                                              -w --word -q --quiet -x --exact -h --help --version' -- "$cur")
    fi
}
complete -F _verbatrove_lookup verbatrove-lookup
