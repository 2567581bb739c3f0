# Sourced by the set-up scripts: need_packages PKG... makes sure that the
# Debian packages named are installed. As root it installs those missing;
# otherwise it names them in one line, ready to run, and fails. Where there
# is no dpkg it cannot tell, and leaves it to the build to say.
need_packages() {
  command -v dpkg-query >/dev/null || return 0
  local pkg missing=()
  for pkg in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = 'install ok installed' ] || missing+=("$pkg")
  done
  ((${#missing[@]})) || return 0
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort)
  if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
    echo "$(basename "$0") needs Debian packages not installed: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "== installing ${missing[*]}" >&2
  local log
  log=$(mktemp)
  if ! { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
           "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "installing ${missing[*]} failed" >&2
    return 1
  fi
  rm -f "$log"
}
