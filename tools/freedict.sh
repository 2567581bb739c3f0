# Sourced by the scripts that build the full dictionary: where FreeDict's
# English-Czech files are, and getting them there when they are missing.
# The folder is the one line of tools/freedict-dir, the build's default too.
freedict_dir=$(cat "$(dirname "${BASH_SOURCE[0]}")/freedict-dir")
freedict_package=dict-freedict-eng-ces

# True when FreeDict's files are there, installing the package first when
# they are not and this runs as root; false when they are missing and only
# root could install them. A failed install ends the script.
freedict_ready() {
  [ -f "$freedict_dir/freedict-eng-ces.index" ] && return 0
  [ "$(id -u)" = 0 ] || return 1
  echo "== installing $freedict_package"
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$freedict_package" >/dev/null; then
    echo "installing $freedict_package failed" >&2
    exit 1
  fi
}
