#!/usr/bin/env bash
# The tools on a Debian that has only what the README names: a minimal
# root (debootstrap, from the registry this machine's apt uses) given the
# README's packages for building, in which the tools are built, installed
# and run, and packaging fails and says what it needs; then given the
# README's packages for packaging, in which the package is made, declares
# its dependencies, installs with dpkg and runs. Needs root (chroot) and
# takes a few minutes, most of them fetching and unpacking packages.
#
#   minimal_root.sh SOURCE-FOLDER WORK-FOLDER
set -euo pipefail
source_folder="$1"
work="$2"
root="$work/root"

fail() { echo "minimal root: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root, for debootstrap and chroot"
command -v debootstrap >/dev/null || fail "needs debootstrap (scripts/install-deps.sh installs it)"

# The README's two lines "apt-get install --no-install-recommends ...":
# what building and installing needs, then what packaging needs besides.
mapfile -t needs < <(sed -n 's/^apt-get install --no-install-recommends \([^#]*\).*/\1/p' \
  "$source_folder/README.md")
[ ${#needs[@]} -eq 2 ] || fail "the README names ${#needs[@]} package lists, not 2"
read -ra build_packages <<<"${needs[0]}"
read -ra package_packages <<<"${needs[1]}"

# The registry and release of this machine's own apt.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \([^ ]*\) .*/\1/p' /etc/apt/sources.list 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$root"' EXIT
echo "debootstrap --variant=minbase $release from $mirror"
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

in_root() {  # command line, run by sh in the root
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive sh -c "$1"
}
apt_install() {  # packages...
  in_root "apt-get install -y -qq --no-install-recommends $*" >>"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; fail "apt-get install $* failed"; }
}
in_root "apt-get update -qq" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get update failed"; }
echo "installing the README's packages for building: ${build_packages[*]}"
apt_install "${build_packages[@]}"

# The sources as a checkout has them, nothing built.
mkdir "$root/src"
git -C "$source_folder" ls-files -z --cached --others --exclude-standard |
  (cd "$source_folder" && xargs -0 cp --parents -t "$root/src")

check_tools() {  # folder-with-both
  local value count
  value=$(in_root "echo 1+2+3+4+5+6+7+8*9 | $1/ninefold-eval")
  [ "$value" = 100 ] || fail "$1/ninefold-eval: '$value'"
  count=$(in_root "$1/ninefold-solve --quiet --prefix '9*8*7*6*5' 630")
  [ "$count" = 216 ] || fail "$1/ninefold-solve: '$count'"
}
in_root "cd /src && cmake --preset tools && cmake --build build/tools -j $(nproc)" >"$work/build.log" 2>&1 ||
  { tail -30 "$work/build.log" >&2; fail "the README's build failed with ${build_packages[*]}"; }
in_root "cmake --install /src/build/tools --prefix /opt/ninefold" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "the install failed"; }
check_tools /opt/ninefold/bin

# Packaging without the packages it needs fails, and says what they are.
if in_root "cmake --build /src/build/tools --target package" >"$work/package-without.log" 2>&1; then
  fail "packaging succeeded without ${package_packages[*]}"
fi
grep -q "needs .*(Debian package" "$work/package-without.log" ||
  { cat "$work/package-without.log" >&2; fail "packaging failed without saying what it needs"; }
! ls "$root"/src/build/tools/*.deb >/dev/null 2>&1 || fail "a package was written all the same"

echo "installing the README's packages for packaging: ${package_packages[*]}"
apt_install "${package_packages[@]}"
in_root "cmake --build /src/build/tools --target package" >"$work/package.log" 2>&1 ||
  { tail -30 "$work/package.log" >&2; fail "packaging failed with ${package_packages[*]}"; }
deb=$(cd "$root/src/build/tools" && ls ninefold-tools_*.deb)
in_root "dpkg-deb -f /src/build/tools/$deb Depends" | grep -q libc6 ||
  fail "the package declares no dependency on libc6"
in_root "dpkg -i /src/build/tools/$deb" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; fail "dpkg -i $deb failed"; }
check_tools /usr/bin
echo "on a minimal $release with only the README's packages the tools build, install, package and run"
