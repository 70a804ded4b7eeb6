# The tools' manual pages render without a warning (groff -ww, as man
# renders them), list exactly the options their tool's --help lists, each
# with the same value name, and state the tool's own facts: each default
# --help gives, each bound the tool's usage errors give, the longest
# line of --targets as the tool reads it, and the exit statuses --help
# lists. A fact written by hand on either side cannot drift from the
# code.
#
#   cmake -DEVAL=ninefold-eval -DSOLVE=ninefold-solve -DPAGES=folder -DWORK=folder
#         -P manual_pages.cmake

cmake_policy(SET CMP0007 NEW)
find_program(GROFF groff REQUIRED)

# The output and status of a tool's run, standard error in `err`.
function(run_tool out_var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()

function(fail what)
  message(SEND_ERROR "${page_name}: ${what}")
endfunction()

# "--name VALUE" (or "--name" for a flag) for each option, sorted.
function(help_options help out_var)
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

# The page as a reader sees it: plain text, unhyphenated, with every run
# of blanks one space and paragraphs apart by "\n" alone.
function(rendered_page page out_var)
  execute_process(COMMAND ${GROFF} -man -Tascii -rLL=300n -rHY=0 -P-c -P-b -P-u ${page}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${page} does not render (status ${status})")
  endif()
  string(ASCII 12 paragraph_end)
  # A section's heading (at the line's start) is a paragraph of its own.
  string(REGEX REPLACE "\n([A-Z][A-Z ]*)\n" "\n\n\\1\n\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "${paragraph_end}" text "${text}")
  string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
  string(REPLACE "${paragraph_end}" "\n" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The page's paragraph on an option: from its name to the next blank line.
function(option_paragraph rendered option out_var)
  string(REGEX MATCH "\n ${option}( [A-Z]+)? [^\n]*" paragraph "${rendered}")
  if(NOT paragraph)
    fail("no paragraph on ${option}")
  endif()
  set(${out_var} "${paragraph}" PARENT_SCOPE)
endfunction()

function(expect_in_paragraph rendered option phrase)
  option_paragraph("${rendered}" ${option} paragraph)
  string(FIND "${paragraph}" "${phrase}" found)
  if(found EQUAL -1)
    fail("the paragraph on ${option} does not say '${phrase}', as the tool does:\n${paragraph}")
  endif()
endfunction()

# Each "(default V" of an option's help is said of it on the page.
function(expect_help_defaults help rendered)
  string(REGEX MATCHALL "\n  --[a-z]+[^\n]*\\(default [^,):]+" defaults "${help}")
  foreach(row IN LISTS defaults)
    string(REGEX MATCH "^\n  (--[a-z]+).*\\((default [^,):]+)$" unused "${row}")
    expect_in_paragraph("${rendered}" ${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
endfunction()

# The statuses of the help's "Exit status:" sentence and of the page's
# EXIT STATUS section, increasing.
function(help_statuses help out_var)
  string(FIND "${help}" "Exit status:" at)
  string(SUBSTRING "${help}" ${at} -1 sentence)
  string(REGEX REPLACE "[ \n]+" " " sentence "${sentence}")
  string(REPLACE ";" "," sentence "${sentence}")  # not a list's separator
  string(REGEX MATCHALL "[:;,] [0-9]+ " numbers "${sentence}")
  list(TRANSFORM numbers REPLACE "[^0-9]" "")
  set(${out_var} "${numbers}" PARENT_SCOPE)
endfunction()

function(page_statuses rendered out_var)
  string(REGEX MATCH "\n EXIT STATUS(\n.*)" unused "${rendered}")
  string(REGEX REPLACE "\n [A-Z][A-Z ]+\n.*" "" section "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "\n [0-9]+ " numbers "${section}")
  list(TRANSFORM numbers REPLACE "[^0-9]" "")
  set(${out_var} "${numbers}" PARENT_SCOPE)
endfunction()

# ninefold-solve's bounds, as its usage errors give them.
function(expect_solve_bounds rendered)
  foreach(case "--count;--count 0 --nearest 1" "--threads;--threads 0 100")
    list(GET case 0 option)
    list(GET case 1 arguments)
    separate_arguments(arguments)
    run_tool(out ${SOLVE} ${arguments})
    if(NOT err MATCHES "from [0-9]+ to [0-9]+")
      fail("${option} 0: no bound in '${err}'")
    endif()
    expect_in_paragraph("${rendered}" ${option} "${CMAKE_MATCH_0}")
  endforeach()
  run_tool(out ${SOLVE} --nearest 1E100000)
  if(NOT err MATCHES "numbers (at least [^ ]+ and below [^ ]+) in size")
    fail("--nearest 1E100000: no range in '${err}'")
  endif()
  expect_in_paragraph("${rendered}" --nearest "${CMAKE_MATCH_1}")
endfunction()

# The longest line that the page says --targets takes is the longest the
# tool takes: a line of that many bytes answered, one more refused.
function(expect_longest_target_line rendered)
  option_paragraph("${rendered}" --targets paragraph)
  if(NOT paragraph MATCHES "over ([0-9]+) bytes")
    fail("the paragraph on --targets names no longest line:\n${paragraph}")
    return()
  endif()
  set(longest ${CMAKE_MATCH_1})
  string(REPEAT "1" ${longest} line)
  foreach(extra "" "1")
    file(WRITE ${WORK}/manual-line.txt "${line}${extra}\n")
    run_tool(out ${SOLVE} --quiet --targets ${WORK}/manual-line.txt)
    string(STRIP "${out}" out)
    if(extra STREQUAL "" AND NOT (status EQUAL 0 AND out STREQUAL "0"))
      fail("a line of ${longest} bytes: status ${status}, output '${out}', expected 0 and '0'")
    elseif(extra STREQUAL "1" AND NOT (status EQUAL 1 AND out STREQUAL "-"))
      fail("a line of ${longest} + 1 bytes: status ${status}, output '${out}', expected 1 and '-'")
    endif()
  endforeach()
endfunction()

foreach(tool ${EVAL} ${SOLVE})
  get_filename_component(page_name ${tool} NAME_WE)
  set(page ${PAGES}/${page_name}.1)
  execute_process(COMMAND ${GROFF} -ww -z -man ${page} ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR warnings)
    message(FATAL_ERROR "${page} does not render cleanly (status ${status}):\n${warnings}")
  endif()
  run_tool(help ${tool} --help)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} --help: exit status ${status}")
  endif()
  help_options("${help}" in_help)
  page_options(${page} in_page)
  if(NOT in_help)
    message(FATAL_ERROR "${tool} --help lists no options")
  endif()
  if(NOT in_help STREQUAL in_page)
    fail("--help lists\n  ${in_help}\nits manual page\n  ${in_page}")
  endif()
  rendered_page(${page} rendered)
  expect_help_defaults("${help}" "${rendered}")
  help_statuses("${help}" statuses_in_help)
  page_statuses("${rendered}" statuses_in_page)
  if(NOT statuses_in_help OR NOT statuses_in_help STREQUAL statuses_in_page)
    fail("--help gives the exit statuses '${statuses_in_help}', the page '${statuses_in_page}'")
  endif()
  if(tool STREQUAL SOLVE)
    expect_solve_bounds("${rendered}")
    expect_longest_target_line("${rendered}")
  endif()
  message(STATUS "${page_name}: ${in_page}; exit statuses ${statuses_in_page}")
endforeach()
