#!/usr/bin/env bash
# Makes the Windows release: builds build/win32 (the 32-bit product) and packs
# build/win32/Ninefold-<version>-win32.zip with Ninefold.exe, the command-line
# tools and README.txt on their use. The version is project()'s in
# CMakeLists.txt. Installs missing Debian packages first, like ./run and ./test.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

"$root/scripts/install-deps.sh"
configure_and_build win32
package_release
