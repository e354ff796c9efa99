# Shared by the scripts that build the game. Source it; it moves to the project's root.

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project_root"

install_packages() {
    local packages missing=() as_root=()
    mapfile -t packages < <(grep -v '^#' scripts/packages.txt)
    if ! command -v apt-get >/dev/null; then
        echo "There is no apt here. The build needs the equivalents of these Debian packages: ${packages[*]}" >&2
        return
    fi
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]
build() {
    [[ -f build/$1/build.ninja ]] || cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$(nproc)" --target "${2:-all}"
}
