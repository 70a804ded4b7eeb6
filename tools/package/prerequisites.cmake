# Run by CPack before it writes ninefold-tools' Debian package: the
# programs the package's control file is made with, or a clear failure.
# Without them CPack would stop on `file` with a message of its own, and
# without dpkg-shlibdeps write a package that declares no dependency and
# report success.
set(missing "")
foreach(needed "file:file" "dpkg-shlibdeps:dpkg-dev")
  string(REPLACE ":" ";" needed "${needed}")
  list(GET needed 0 program)
  list(GET needed 1 package)
  find_program(found_${program} ${program})
  if(NOT found_${program})
    list(APPEND missing "${program} (Debian package ${package})")
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "ninefold-tools: the Debian package needs ${missing}, which this "
                      "machine lacks; no package was written. Install it (apt-get install "
                      "file dpkg-dev) and package again.")
endif()
