# What the tools' test scripts share: a run of a tool, a look at what it
# wrote, and counts as the summaries write them. Runs write to files, never
# pipes (under Wine, background services may keep a pipe open long after
# the program); a run that hangs fails rather than holding up the suite.
# Under Wine line ends on the way out are CR LF, hence the stripping.
#
#   include(tool_runs.cmake) with WORK (a folder for the files) and
#   TOOL_RUNS (a name for them, one each script, as scripts may run side by
#   side) set.

# run_tool(<expected status> <output var> <error var> <command...>), with
# standard input from TOOL_INPUT when it is set.
function(run_tool expected_status out_var err_var)
  set(input /dev/null)
  if(TOOL_INPUT)
    set(input ${TOOL_INPUT})
  endif()
  execute_process(COMMAND ${ARGN} TIMEOUT 300 INPUT_FILE ${input}
                  OUTPUT_FILE ${WORK}/${TOOL_RUNS}-out.txt ERROR_FILE ${WORK}/${TOOL_RUNS}-err.txt
                  RESULT_VARIABLE status)
  file(READ ${WORK}/${TOOL_RUNS}-out.txt out)
  file(READ ${WORK}/${TOOL_RUNS}-err.txt err)
  string(REPLACE "\r" "" out "${out}")
  string(REPLACE "\r" "" err "${err}")
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${ARGN}: exit status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_in text expected)
  string(FIND "${text}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "expected '${expected}' in:\n${text}")
  endif()
endfunction()

# Every line of `text` fits a terminal of 80 columns.
function(expect_within_80_columns what text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" length)
    if(length GREATER 80)
      message(FATAL_ERROR "${what}: a line of ${length} columns:\n${line}")
    endif()
  endforeach()
endfunction()

# 2949120 -> 2,949,120, as the summaries write counts.
function(grouped number out_var)
  set(text "")
  while(number GREATER_EQUAL 1000)
    math(EXPR rest "${number} % 1000")
    math(EXPR number "${number} / 1000")
    string(LENGTH "${rest}" width)
    while(width LESS 3)
      string(PREPEND rest "0")
      math(EXPR width "${width} + 1")
    endwhile()
    string(PREPEND text ",${rest}")
  endwhile()
  set(${out_var} "${number}${text}" PARENT_SCOPE)
endfunction()
