# The tools' manual pages render without a warning (groff -ww, as man
# renders them), and each lists exactly the options its tool's --help
# lists, each with the same value name: the two cannot drift apart.
#
#   cmake -DEVAL=ninefold-eval -DSOLVE=ninefold-solve -DPAGES=folder -P manual_pages.cmake

find_program(GROFF groff REQUIRED)

# "--name VALUE" (or "--name" for a flag) for each option, sorted.
function(help_options tool out_var)
  execute_process(COMMAND ${tool} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} --help: exit status ${status}")
  endif()
  string(REGEX MATCHALL "\n  --[a-z]+( [A-Z]+)?" rows "${help}")
  set(options "")
  foreach(row IN LISTS rows)
    string(STRIP "${row}" row)
    list(APPEND options "${row}")
  endforeach()
  list(SORT options)
  set(${out_var} "${options}" PARENT_SCOPE)
endfunction()

function(page_options page out_var)
  file(READ ${page} text)
  string(REGEX MATCHALL "\n\\.TP\n\\.BI? \\\\-\\\\-[a-z]+( \" [A-Z]+\")?" rows "${text}")
  set(options "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "-([a-z]+)( \" ([A-Z]+)\")?$" unused "${row}")
    string(STRIP "--${CMAKE_MATCH_1} ${CMAKE_MATCH_3}" row)
    list(APPEND options "${row}")
  endforeach()
  list(SORT options)
  set(${out_var} "${options}" PARENT_SCOPE)
endfunction()

foreach(tool ${EVAL} ${SOLVE})
  get_filename_component(name ${tool} NAME_WE)
  set(page ${PAGES}/${name}.1)
  execute_process(COMMAND ${GROFF} -ww -z -man ${page} ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR warnings)
    message(FATAL_ERROR "${page} does not render cleanly (status ${status}):\n${warnings}")
  endif()
  help_options(${tool} in_help)
  page_options(${page} in_page)
  if(NOT in_help)
    message(FATAL_ERROR "${tool} --help lists no options")
  endif()
  if(NOT in_help STREQUAL in_page)
    message(FATAL_ERROR "${name}: --help lists\n  ${in_help}\nits manual page\n  ${in_page}")
  endif()
  message(STATUS "${name}: ${in_page}")
endforeach()
