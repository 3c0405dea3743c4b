# Sourced by the other scripts: installing what is missing, and building.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages [--for-tests]: what playing needs, and with --for-tests what testing needs as well.
install_packages() {
    local wanted package missing=() as_root=() lists=("$root/scripts/packages.txt")
    [[ ${1-} == --for-tests ]] && lists+=("$root/scripts/test-packages.txt")
    wanted=$(cat "${lists[@]}" | grep -vE '^(#|$)')
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "There is no apt here: install your system's equivalents of ${lists[*]#"$root/"} yourself." >&2
        return
    fi
    for package in $wanted; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET: again, so that what was installed since, such as the test framework, is found.
configure() {
    cmake -S "$root" --preset "$1" >/dev/null
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset"
    cmake --build "$root/build/$preset" ${1:+--target "$@"}
}
