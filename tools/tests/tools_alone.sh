#!/usr/bin/env bash
# The command-line tools for their users: configured and built alone
# (NINEFOLD_TOOLS_ONLY) with the test frameworks, the benchmark, X11, PNG,
# mingw-w64 and Wine out of CMake's sight; installed; packaged as a Debian
# package, unpacked into a scratch root and run from there; the package
# held to lintian where it is installed. Then the native tree's install.
#
#   tools_alone.sh SOURCE-FOLDER WORK-FOLDER [NATIVE-BUILD-TREE]
set -euo pipefail
source_folder="$1"
work="$2"
native_tree="${3:-}"
rm -rf "$work"
mkdir -p "$work"
build="$work/build"

fail() { echo "tools alone: $*" >&2; exit 1; }

# CMake sees nothing under /usr or /usr/local but what the compiler itself
# brings, so a find_package of anything would fail the configuration.
cmake -S "$source_folder" -B "$build" -DNINEFOLD_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_IGNORE_PREFIX_PATH=/usr;/usr/local" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "the configuration failed"; }
if grep -v '^CMAKE_DISABLE_FIND_PACKAGE_' "$build/CMakeCache.txt" |
    grep -iE '^[^#/]*(gtest|gmock|benchmark|x11|xtst|png|mingw|wine)[^=]*='; then
  fail "the tools' configuration looked for the test stack (above)"
fi
cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
  { tail -30 "$work/build.log" >&2; fail "the build failed"; }
[ ! -e "$build/CTestTestfile.cmake" ] || fail "the tools alone define tests"

# What both tools answer, from wherever they are.
check_tools() {  # folder-with-both
  local value count
  value=$(echo "1+2+3+4+5+6+7+8*9" | "$1/ninefold-eval")
  [ "$value" = 100 ] || fail "$1/ninefold-eval: '$value'"
  count=$("$1/ninefold-solve" --quiet --prefix '9*8*7*6*5' 630)
  [ "$count" = 216 ] || fail "$1/ninefold-solve: '$count'"
}
check_tools "$build/tools"

# Installed under a prefix.
expect_files() {  # root files...
  local root="$1" file
  shift
  for file in "$@"; do [ -f "$root/$file" ] || fail "no $file under $root"; done
}
installed=(bin/ninefold-eval bin/ninefold-solve
  share/man/man1/ninefold-eval.1.gz share/man/man1/ninefold-solve.1.gz
  share/doc/ninefold-tools/README.txt
  share/bash-completion/completions/ninefold-eval share/bash-completion/completions/ninefold-solve
  share/zsh/vendor-completions/_ninefold
  share/fish/vendor_completions.d/ninefold-eval.fish share/fish/vendor_completions.d/ninefold-solve.fish)
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
expect_files "$work/prefix" "${installed[@]}"
check_tools "$work/prefix/bin"
man -l "$work/prefix/share/man/man1/ninefold-solve.1.gz" 2>&1 >/dev/null | grep . &&
  fail "man -l warns of the installed page"

# The Debian package.
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package="$build/ninefold-tools_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || fail "no $package"
dpkg-deb -f "$package" Package Section Depends Description >"$work/control.txt"
grep -q '^Depends: .*libc6' "$work/control.txt" || fail "the package states no dependencies: $(cat "$work/control.txt")"
grep -q '^Section: ' "$work/control.txt" || fail "the package has no section"
dpkg -x "$package" "$work/root"
expect_files "$work/root/usr" "${installed[@]}"
[ -f "$work/root/usr/share/doc/ninefold-tools/copyright" ] || fail "the package has no copyright file"
[ "$(ls "$work/root/usr/share/doc")" = ninefold-tools ] ||
  fail "the package's documentation is not in one folder: $(ls "$work/root/usr/share/doc")"
check_tools "$work/root/usr/bin"
if command -v lintian >/dev/null; then
  lintian --fail-on error --info "$package" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt" >&2; fail "lintian finds errors"; }
  echo "lintian: $(grep -c '^[WIEP]:' "$work/lintian.txt" || true) tags (see $work/lintian.txt)"
else
  echo "lintian is not installed: the package was not linted"
fi

# The native tree installs the same.
if [ -n "$native_tree" ]; then
  cmake --install "$native_tree" --prefix "$work/native-prefix" >"$work/native-install.log"
  expect_files "$work/native-prefix" "${installed[@]}"
  check_tools "$work/native-prefix/bin"
fi
echo "the tools build alone, install, package and run from the package"
