#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Options go to ctest: try -R PlayHero.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

install_packages
build release
ctest --preset release --parallel "$test_jobs" "$@"
