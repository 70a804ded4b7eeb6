#!/bin/sh
# Makes the glibc locales that tests run Wine under, in folder $1 (for
# LOCPATH): Wine takes the ANSI code page from LANG, but only for a locale
# that glibc has. ru_RU gives code page 1251, en_US 1252.
set -e
mkdir -p "$1"
for locale in ru_RU en_US; do
  [ -d "$1/$locale.UTF-8" ] && continue
  # localedef warns about some details of the sources and then exits 1.
  localedef -i "$locale" -f UTF-8 "$1/$locale.UTF-8" >/dev/null 2>&1 || [ -d "$1/$locale.UTF-8" ]
done
