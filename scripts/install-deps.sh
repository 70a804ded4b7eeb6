#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ninefold
# need. Does nothing when they are all there already.
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev googletest libbenchmark-dev     # native build and tests
  clang libclang-rt-14-dev                                    # the sanitizer tree and the fuzz targets
  clang-format clang-tidy shellcheck                          # the checks of the sources
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools  # Windows builds
  wine wine64 wine32:i386 fonts-wine                          # running them
  qemu-user-static                                            # the PE32 where 32-bit code cannot run
  xvfb xauth x11-utils libx11-dev libxtst-dev                 # driving the window; ./run asks the display
  openbox metacity i3-wm jwm spectrwm xfonts-terminus         # window managers for the window's tests (spectrwm's bar font)
  libpng-dev                                                  # screenshots of it
  xclip                                                       # the clipboard of scripts/soak.sh and the tests
  locales                                                     # Wine under code pages 1251 and 1252
  dpkg-dev lintian groff-base                                 # the tools' Debian package and manual pages
  zsh fish                                                    # the tools' completion in each shell
  debootstrap                                                 # a minimal Debian for the tools built alone
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this as root (or install them) first." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
