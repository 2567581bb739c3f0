# Sourced by the scripts that measure a dictionary on a list of words
# (english-first.sh, first-senses.sh, form-lemmas.sh). list_arguments DEFAULT_LIST ARGS...
# reads [--list LIST] DICTIONARY [BUILD_DIR] and sets list, dictionary and
# lookup (BUILD_DIR/verbatrove-lookup, BUILD_DIR build by default); it exits
# with status 2 after a usage line when they do not fit, or when
# verbatrove-lookup is not built.
list_arguments() {
    list=$1
    shift
    if [ "${1:-}" = --list ] && [ $# -ge 2 ]; then
        list=$2
        shift 2
    fi
    if [ $# -lt 1 ] || [ $# -gt 2 ]; then
        echo "usage: $0 [--list LIST] DICTIONARY [BUILD_DIR]" >&2
        exit 2
    fi
    dictionary=$1
    lookup="${2:-build}/verbatrove-lookup"
    if [ ! -x "$lookup" ]; then
        echo "no verbatrove-lookup at $lookup: build it first" >&2
        exit 2
    fi
}
