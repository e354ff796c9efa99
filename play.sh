#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
started_in=$PWD
source "$(dirname "$0")/scripts/setup.sh"

install_packages
build release capeside
cd "$started_in"
exec "$project_root/build/release/capeside" "$@"
