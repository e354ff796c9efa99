# Shared by the scripts that build the game. Source it; it moves to the project's root.

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project_root"

# install_packages [LIST]: the Debian packages of a list in scripts/, by default the build's own.
install_packages() {
    local packages missing=() as_root=()
    mapfile -t packages < <(grep -v '^#' "scripts/${1:-packages.txt}")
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

# The number of jobs: every core, unless CMAKE_BUILD_PARALLEL_LEVEL or CTEST_PARALLEL_LEVEL says otherwise.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# build PRESET [TARGET]
build() {
    [[ -f build/$1/build.ninja ]] || cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$build_jobs" --target "${2:-all}"
}
