# bash completion for verbatrove-mkdic: its options, file names after -o,
# --output, --check and --irregular and for the source list, folders after
# --freedict-eng-ces and --hunspell.
_verbatrove_mkdic()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=''
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    compopt -o filenames 2>/dev/null
    case $prev in
    --freedict-eng-ces | --hunspell)
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return 0
        ;;
    -o | --output | --check | --irregular)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return 0
        ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-o --output --check --freedict-eng-ces
                                              --hunspell --no-hunspell --irregular --no-forms
                                              -h --help --version' -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}
complete -F _verbatrove_mkdic verbatrove-mkdic
