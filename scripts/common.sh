# Sourced by the scripts beside it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The web engine refuses to start its sandbox as root.
((EUID != 0)) || export QTWEBENGINE_DISABLE_SANDBOX=1

# Prints the packages of the given groups of packages.txt.
packages_of() {
    local group
    for group in "$@"; do
        awk -v want="[$group]" '/^\[/ { on = $0 == want; next } on && /^[a-z0-9]/ { print $1 }' "$root/packages.txt"
    done
}

# Installs what is missing of the given groups, then checks that the programs which the command starts are there;
# where it cannot install, it says what is needed.
require_packages() {
    install_packages "$@"
    python3 "$root/scripts/programs.py" "$@" || {
        echo "Some programs that this command starts are missing; see packages.txt." >&2
        exit 1
    }
}

install_packages() {
    local package missing=() as_root=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian. Make sure that the equivalents of these packages are installed:" \
            $(packages_of "$@") >&2
        return
    fi
    for package in $(packages_of "$@"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Missing packages: ${missing[*]}" >&2
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "Install them as root, then run this again." >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    (
        cd "$root"
        [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
        cmake --build --preset "$preset" ${1:+--target "$@"}
    ) >&2
}
