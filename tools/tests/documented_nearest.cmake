# Holds what the documentation says of the values nearest to a number to
# what ninefold-solve says: the lines it quotes after
# "$ ninefold-solve --nearest X 2>/dev/null" are the tool's own, and for each
# number text among them the prose names its values and expressions as
# "TEXT (N values, M expressions)".
#
#   cmake -DTOOL=ninefold-solve -DDOC=file.md -P documented_nearest.cmake

cmake_policy(SET CMP0057 NEW)  # IN_LIST
include(${CMAKE_CURRENT_LIST_DIR}/tool_runs.cmake)  # grouped()

file(READ ${DOC} doc)
string(REGEX MATCH "\\$ ninefold-solve --nearest ([0-9.]+) 2>/dev/null\n([^`]*)```" block "${doc}")
if(NOT block)
  message(FATAL_ERROR "${DOC} quotes no run of ninefold-solve --nearest")
endif()
set(x ${CMAKE_MATCH_1})
set(quoted "${CMAKE_MATCH_2}")

execute_process(COMMAND ${TOOL} --nearest ${x} OUTPUT_VARIABLE lines ERROR_QUIET
                RESULT_VARIABLE status TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ninefold-solve --nearest ${x}: exit status ${status}")
endif()
if(NOT lines STREQUAL quoted)
  message(FATAL_ERROR "${DOC} quotes for --nearest ${x}:\n${quoted}\nthe tool says:\n${lines}")
endif()

string(REGEX REPLACE "[ \n]+" " " prose "${doc}")
string(REGEX REPLACE "\n$" "" lines "${lines}")
string(REPLACE "\n" ";" lines "${lines}")
set(texts "")
foreach(line IN LISTS lines)
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 text)
  list(GET fields 2 count)
  string(MAKE_C_IDENTIFIER "${text}" key)
  if(NOT text IN_LIST texts)
    list(APPEND texts "${text}")
    set(values_${key} 0)
    set(expressions_${key} 0)
  endif()
  math(EXPR values_${key} "${values_${key}} + 1")
  math(EXPR expressions_${key} "${expressions_${key}} + ${count}")
endforeach()
foreach(text IN LISTS texts)
  string(MAKE_C_IDENTIFIER "${text}" key)
  set(values "${values_${key}} values")
  if(values_${key} EQUAL 1)
    set(values "1 value")
  endif()
  grouped(${expressions_${key}} expressions)
  set(phrase "${text} (${values}, ${expressions} expressions)")
  string(FIND "${prose}" "${phrase}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${DOC} does not say \"${phrase}\", as the tool's lines for --nearest ${x} do")
  endif()
endforeach()
message(STATUS "${DOC}: the lines for --nearest ${x} and the counts of each text agree with the tool")
