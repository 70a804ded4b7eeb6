# ninefold-solve end to end: its answers, its lists and tallies, its
# messages and exit statuses.
#
#   cmake -DTOOL=ninefold-solve [-DEMULATOR=...] -DWORK=<folder> -P run_ninefold_solve.cmake

cmake_minimum_required(VERSION 3.20)  # the policies of today: IN_LIST
set(TOOL_RUNS solve-runs)
include(${CMAKE_CURRENT_LIST_DIR}/tool_runs.cmake)

function(solve expected_status out_var err_var)  # then the arguments
  run_tool(${expected_status} out err ${EMULATOR} ${TOOL} ${ARGN})
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# The list agrees with the count, and both with the summary.
solve(0 list summary --prefix 9*8*7*6 --list 362880)
string(REGEX MATCHALL "9\\*8\\*7\\*6[1-5*/]+\n" lines "${list}")
list(LENGTH lines listed)
string(LENGTH "${list}" length)
math(EXPR expected_length "${listed} * 18")
if(NOT listed EQUAL 144 OR NOT length EQUAL expected_length)
  message(FATAL_ERROR "expected 144 lines of 9*8*7*6 products, got ${listed} (${length} bytes):\n${list}")
endif()
expect_in("${summary}" "'362880' is the result of 144 of the 122,880 expressions that begin with '9*8*7*6'.")
solve(0 count ignored --prefix 9*8*7*6 --quiet 362880)
if(NOT count STREQUAL "144\n")
  message(FATAL_ERROR "--quiet count: '${count}'")
endif()
solve(0 none ignored --prefix 9*8*7*6 400000)
expect_in("${none}" "No expression of the 122,880 expressions that begin with '9*8*7*6' gives '400000': the search would never find it.")

# The chance and the expected time follow from the count: 144 of 122,880
# is a chance of 0.001171875 (its double a hair below, so "0.00117187"),
# 1 in 853.333, so 853.333 attempts, which at 7 a second take 121.9 s.
solve(0 report ignored --prefix 9*8*7*6 --rate 7 362880)
expect_in("${report}" "Chance per attempt: 0.00117187 (1 in 853.333)\n")
expect_in("${report}" "Expected attempts to the first hit: 853.333\n")
expect_in("${report}" "Expected time to the first hit at 7 attempts a second: 2 min 2 s\n")

# One thread and two give the same output; the tally agrees with the counts
# of single targets.
set(subspace 5-3+7)
solve(0 tally1 ignored --prefix ${subspace} --integers --threads 1)
solve(0 tally2 tally_summary --prefix ${subspace} --integers --threads=2)
if(NOT tally1 STREQUAL tally2)
  message(FATAL_ERROR "--integers differs between one thread and two")
endif()
string(REGEX MATCHALL "[-0-9]+\t[0-9]+\n" tally_lines "${tally1}")
list(LENGTH tally_lines tally_count)
if(tally_count LESS 100)
  message(FATAL_ERROR "too short a tally:\n${tally1}")
endif()

# Every figure of the summary (after the workers' tallies are merged) is
# what the tally's lines say.
set(most_frequent "")
set(most_count 0)
set(whole_results 0)
set(reached "")
foreach(line ${tally_lines})
  string(REGEX MATCH "^([-0-9]+)\t([0-9]+)" ignored "${line}")
  list(APPEND reached ${CMAKE_MATCH_1})
  math(EXPR whole_results "${whole_results} + ${CMAKE_MATCH_2}")
  if(CMAKE_MATCH_2 GREATER most_count)  # the lines go up: the lowest of equals stays
    set(most_frequent ${CMAKE_MATCH_1})
    set(most_count ${CMAKE_MATCH_2})
  endif()
endforeach()
set(lowest_unreached 1)
while(lowest_unreached IN_LIST reached)
  math(EXPR lowest_unreached "${lowest_unreached} + 1")
endwhile()
list(GET reached 0 lowest_reached)
list(GET reached -1 highest_reached)
math(EXPR not_whole "2949120 - ${whole_results}")  # 8! x 4^4 expressions under 5-3+7
grouped(${most_count} most_count)
grouped(${not_whole} not_whole)
expect_in("${tally_summary}" "Most frequent whole number: ${most_frequent} (${most_count} expressions)\n")
expect_in("${tally_summary}" "Lowest positive whole number that nothing reaches: ${lowest_unreached}\n")
expect_in("${tally_summary}" "Highest whole number reached: ${highest_reached}\n")
expect_in("${tally_summary}" "Lowest whole number reached: ${lowest_reached}\n")
expect_in("${tally_summary}"
          "Results that are not whole numbers: ${not_whole} of the 2,949,120 expressions that begin with '5-3+7'\n")
math(EXPR last "${tally_count} - 1")
math(EXPR middle "${tally_count} / 2")
foreach(index 0 ${middle} ${last})
  list(GET tally_lines ${index} line)
  string(REGEX MATCH "^([-0-9]+)\t([0-9]+)" ignored "${line}")
  set(value ${CMAKE_MATCH_1})
  set(tallied ${CMAKE_MATCH_2})
  solve(0 counted ignored --prefix ${subspace} --quiet -- ${value})
  if(NOT counted STREQUAL "${tallied}\n")
    message(FATAL_ERROR "${value}: tallied ${tallied}, counted ${counted}")
  endif()
  solve(0 list1 ignored --prefix ${subspace} --list --threads 1 -- ${value})
  solve(0 list2 ignored --prefix ${subspace} --list --threads 2 -- ${value})
  if(NOT list1 STREQUAL list2)
    message(FATAL_ERROR "--list ${value} differs between one thread and two")
  endif()
endforeach()

# A list comes in byte order whatever the tasks, one line per expression
# counted, as many as the tally has for its value.
solve(0 list summary --prefix ${subspace} --list 1)
string(REGEX MATCHALL "[^\n]+\n" lines "${list}")
set(sorted ${lines})
list(SORT sorted)
list(REMOVE_DUPLICATES sorted)
if(NOT lines STREQUAL sorted)
  message(FATAL_ERROR "--prefix ${subspace} --list 1 is not in byte order, or lists a line twice")
endif()
list(LENGTH lines listed)
grouped(${listed} listed_text)
expect_in("${summary}" "'1' is the result of ${listed_text} of the 2,949,120 expressions")
expect_in("${tally1}" "\n1\t${listed}\n")

# A target that nothing reaches: the nearest texts on either side, with
# their counts, or none.
solve(0 none ignored --prefix 9*8*7*6 362879.5)
expect_in("${none}" "The nearest result texts: '362879' below (24 expressions), '362880' above (144 expressions).\n")
solve(0 none ignored --prefix 9*8*7*6 400000)
expect_in("${none}" "The nearest result texts: '362881' below (24 expressions), none above.\n")
solve(0 count ignored --prefix 9*8*7*6 --quiet 400000)
if(NOT count STREQUAL "0\n")
  message(FATAL_ERROR "--quiet for a target nothing reaches: '${count}'")
endif()

# The values nearest to a number: a line each, nearest first, the
# differences with as many digits as tell them apart (0.022222222221998
# and 0.022222222222197 at twelve); the summary on standard error.
solve(0 nearest summary --prefix 9*8*7 --nearest 100 --count 3)
if(NOT nearest STREQUAL "100\t0\t824\t9*8*7*1*5/4*6-2-3
100.022222222222\t+0.022222222222\t4\t9*8*7/5+4/3*6+1-2
100.022222222222\t+0.0222222222222\t8\t9*8*7/5+4/3*6-2+1
")
  message(FATAL_ERROR "--nearest 100:\n${nearest}")
endif()
expect_in("${summary}" "The 3 result values of the 2,949,120 expressions that begin with '9*8*7' nearest to '100', nearest first")
solve(0 quiet_nearest quiet_summary --prefix 9*8*7 --nearest 100 --count 3 --quiet)
if(NOT quiet_nearest STREQUAL nearest OR NOT quiet_summary STREQUAL "")
  message(FATAL_ERROR "--nearest --quiet:\n${quiet_nearest}\n${quiet_summary}")
endif()
# Beyond the extended range, a number still gets its answer.
solve(0 beyond ignored --prefix 9*8*7*6*5*4*3*2 --nearest -1E5000 --separator ,)
string(REGEX MATCHALL "[^\n]+\n" beyond_lines "${beyond}")
list(GET beyond_lines 0 lowest)
# (the difference is 1E5000 + 362879, to its last digit).
if(NOT lowest MATCHES "^362879\t\\+1,0+362879E5000\t1\t9\\*8\\*7\\*6\\*5\\*4\\*3\\*2-1\n$")
  message(FATAL_ERROR "--nearest -1E5000, first line: ${lowest}")
endif()

# --list: every expression of those values, value by value, each in byte
# order, as many as the lines count; the lines go to standard error.
solve(0 listed lines --prefix 9*8*7*6 --nearest 3 --count 2 --list)
string(REGEX MATCHALL "[^\n]+\n" listed_lines "${listed}")
string(REGEX MATCHALL "[^\t\n]+\t[^\t]+\t([0-9]+)\t([^\n]+)\n" value_lines "${lines}")
list(LENGTH value_lines value_count)
if(NOT value_count EQUAL 2)
  message(FATAL_ERROR "--nearest --list wrote on standard error:\n${lines}")
endif()
set(at 0)
foreach(value_line ${value_lines})
  string(REGEX MATCH "\t([0-9]+)\t([^\n]+)\n" ignored "${value_line}")
  set(group_count ${CMAKE_MATCH_1})
  set(group_first ${CMAKE_MATCH_2})
  math(EXPR group_end "${at} + ${group_count} - 1")
  set(group "")
  foreach(index RANGE ${at} ${group_end})
    list(GET listed_lines ${index} line)
    list(APPEND group "${line}")
  endforeach()
  set(sorted_group ${group})
  list(SORT sorted_group)
  list(GET group 0 first_listed)
  if(NOT group STREQUAL sorted_group OR NOT first_listed STREQUAL "${group_first}\n")
    message(FATAL_ERROR "the value of ${value_line} is not listed in byte order from ${group_first}")
  endif()
  math(EXPR at "${group_end} + 1")
endforeach()
list(LENGTH listed_lines listed_count)
if(NOT listed_count EQUAL at)
  message(FATAL_ERROR "--nearest --list wrote ${listed_count} lines for ${at} expressions")
endif()

# Texts that are not number texts are answered at once.
foreach(target "100.0" "1E2" " 5" "abc")
  solve(0 answer ignored "${target}")
  expect_in("${answer}" "'${target}' can never match: ")
endforeach()
execute_process(COMMAND ${EMULATOR} ${TOOL} "" OUTPUT_VARIABLE answer RESULT_VARIABLE status)
expect_in("${status}:${answer}" "0:'' can never match: no result text is empty.")
solve(0 answer ignored --separator , 0.5)
expect_in("${answer}" "'0.5' can never match: it is not a number.")

# Number texts at both ends of the extended range are answered too (their
# values are the smallest subnormal and the largest finite value).
foreach(target "3.64519953188247E-4951" "-1.18973149535723E4932")
  solve(0 count ignored --prefix 9*8*7*6*5*4*3*2*1 --quiet -- ${target})
  if(NOT count STREQUAL "0\n")
    message(FATAL_ERROR "${target}: '${count}'")
  endif()
endforeach()

# The value classes answer as the walk does, byte for byte: whole texts,
# fractions, negatives, zero, a target nothing reaches (its neighbours and
# their counts), texts that can never match, under a first digit
# (scripts/check-classes.sh compares the whole space). The walks take
# seconds natively, minutes under the sanitizers, which leave them out
# (SANITIZED), as the Windows trees do (their tools are held to the native
# ones, compare_windows_tools.cmake).
if(NOT SANITIZED AND NOT EMULATOR)
  foreach(target 100 -27 0 1198 0.000123456790123457 1E-300 1e2)
    solve(0 by_classes ignored --prefix 9 -- ${target})
    solve(0 by_walk ignored --prefix 9 --walk -- ${target})
    if(NOT by_classes STREQUAL by_walk)
      message(FATAL_ERROR "${target} by the value classes:\n${by_classes}by the walk:\n${by_walk}")
    endif()
  endforeach()
  # A prefix of a digit and a sign is no first digit: it walks.
  solve(0 by_classes ignored --prefix 9* --quiet 100)
  solve(0 by_walk ignored --prefix 9* --walk --quiet 100)
  if(NOT by_classes STREQUAL by_walk)
    message(FATAL_ERROR "--prefix 9* 100: ${by_classes} where the walk counts ${by_walk}")
  endif()
  # Many targets from a file, answered together (and their nearest texts),
  # as each is alone; the whole-number tally by the classes, as walked.
  file(WRITE ${WORK}/solve-many.txt "")
  foreach(target 100 -27 1198 24.75 24.76 -39.9666666666667 -39.9666666666668 362879 10)
    file(APPEND ${WORK}/solve-many.txt "${target}\n")
  endforeach()
  solve(0 together ignored --prefix 9 --targets ${WORK}/solve-many.txt)
  solve(0 walked ignored --prefix 9 --walk --targets ${WORK}/solve-many.txt)
  if(NOT together STREQUAL walked)
    message(FATAL_ERROR "a file of targets by the value classes:\n${together}by the walk:\n${walked}")
  endif()
  solve(0 by_classes ignored --prefix 9 --integers)
  solve(0 by_walk ignored --prefix 9 --walk --integers)
  if(NOT by_classes STREQUAL by_walk)
    message(FATAL_ERROR "--integers by the value classes differs from the walk's")
  endif()

  # The values nearest to X from the value classes, as the walk finds them:
  # their texts, differences, counts and first expressions, ties and all.
  foreach(case "3.14159265358979323846;10" "0;3" "1E10;3" "-1e5000;2" "3.14162257495590502288;3"
               "2.71828182845904523536;1000" "1E10;20")
    list(GET case 0 x)
    list(GET case 1 count)
    solve(0 by_classes ignored --prefix 9 --count ${count} --nearest ${x})
    solve(0 by_walk ignored --prefix 9 --walk --count ${count} --nearest ${x})
    if(NOT by_classes STREQUAL by_walk)
      message(FATAL_ERROR "--nearest ${x} by the value classes:\n${by_classes}by the walk:\n${by_walk}")
    endif()
  endforeach()
endif()
solve(0 by_classes ignored 1198)
expect_in("${by_classes}" "The nearest result texts: '1197.8' below (576 expressions), '1198.2' above (864 expressions).")

# Several targets: each summary as alone, a blank line between; with
# --quiet a count a line; from a file, whose lines that can be no target
# are named and skipped (exit status 1), each still with its line of
# --quiet ("-"), so that line N answers line N.
solve(0 one ignored --prefix 9 100)
solve(0 other ignored --prefix 9 -- -27)
solve(0 both ignored --prefix 9 -- 100 -27)
if(NOT both STREQUAL "${one}\n${other}")
  message(FATAL_ERROR "two targets:\n${both}")
endif()
string(ASCII 1 control)
file(WRITE ${WORK}/solve-targets.txt "100\n\n-27\r\nabc${control}\n3.5")
solve(1 from_file errors --prefix 9 --quiet --targets ${WORK}/solve-targets.txt)
if(NOT from_file STREQUAL "717156\n-\n1947080\n-\n1453389\n")
  message(FATAL_ERROR "--targets --quiet: '${from_file}'")
endif()
solve(0 counts ignored --prefix 9 --quiet 100 -27 3.5)
string(REPLACE "-\n" "" answered "${from_file}")
if(NOT answered STREQUAL counts)
  message(FATAL_ERROR "--targets: '${from_file}', one by one '${counts}'")
endif()
expect_in("${errors}" "ninefold-solve: ${WORK}/solve-targets.txt, line 2: an empty line is no target")
expect_in("${errors}" "ninefold-solve: ${WORK}/solve-targets.txt, line 4: the control byte 0x01 is in no target")
# A file that cannot be read, or holds nothing, is the input's fault.
solve(1 ignored unreadable --targets ${WORK}/no-such-file.txt)
expect_in("${unreadable}" "ninefold-solve: cannot read ${WORK}/no-such-file.txt: ")
file(WRITE ${WORK}/solve-empty.txt "")
solve(1 nothing empty --targets ${WORK}/solve-empty.txt)
expect_in("${empty}" "ninefold-solve: ${WORK}/solve-empty.txt holds no line, so no target")
# A byte-order mark is no part of the first target; several files are
# read in turn, after the command line's targets, and "-" is standard input.
string(ASCII 239 187 191 byte_order_mark)  # UTF-8's
file(WRITE ${WORK}/solve-marked.txt "${byte_order_mark}100\n-27\n")
solve(0 marked ignored --prefix 9 --quiet --targets ${WORK}/solve-marked.txt)
if(NOT marked STREQUAL "717156\n1947080\n")
  message(FATAL_ERROR "a byte-order mark: '${marked}'")
endif()
set(TOOL_INPUT ${WORK}/solve-marked.txt)
solve(1 piped ignored --prefix 9 --quiet --targets ${WORK}/solve-targets.txt --targets - 3.5)
unset(TOOL_INPUT)
if(NOT piped STREQUAL "1453389\n717156\n-\n1947080\n-\n1453389\n717156\n1947080\n")
  message(FATAL_ERROR "the command line, a file, standard input: '${piped}'")
endif()
# The longest line a target can be is one, one more is not.
string(REPEAT "5" 1024 longest)
file(WRITE ${WORK}/solve-long.txt "${longest}\n${longest}5\n")
solve(1 long too_long --quiet --targets ${WORK}/solve-long.txt)
if(NOT long STREQUAL "0\n-\n")
  message(FATAL_ERROR "lines of 1024 and 1025 bytes: '${long}'")
endif()
expect_in("${too_long}" "line 2: a line of 1025 bytes is too long to be a target")

# A table for scripts: a header, a row a target (a skipped line's marked),
# the nearest texts of one that nothing reaches.
solve(1 table ignored --prefix 9 --format tsv --targets ${WORK}/solve-targets.txt 1198)
if(NOT table STREQUAL "target\tstatus\tcount\tbelow\tbelow_count\tabove\tabove_count
1198\tcounted\t0\t1197.8\t72\t1198.2\t72
100\tcounted\t717156\t\t\t\t
\tskipped\t\t\t\t\t
-27\tcounted\t1947080\t\t\t\t
\tskipped\t\t\t\t\t
3.5\tcounted\t1453389\t\t\t\t
")
  message(FATAL_ERROR "--format tsv:\n${table}")
endif()

# Usage errors.
foreach(case
    "--prefix;9*9;1|digit 9 is used twice"
    "--prefix;9**;1|position 3 holds '*' where a digit 1 to 9 belongs"
    "--prefix=1+2+3+4+5+6+7+8*9+;1|an expression has 17 characters, this has 18"
    "--separator;E;1|'E' cannot be the decimal separator"
    "--separator=5;1|the digit '5' cannot be the decimal separator"
    "--separator=ab;1|must be one byte, not 2 bytes"
    "--threads;0;1|--threads takes a whole number from 1 to 256, not '0'"
    "--threads;257;1|--threads takes a whole number from 1 to 256, not '257'"
    "--threads;4294967297;1|--threads takes a whole number from 1 to 256, not '4294967297'"
    "--threads;99999999999999999999;1|--threads takes a whole number from 1 to 256, not '99999999999999999999'"
    "--rate=-1;1|--rate takes a positive number of attempts per second, not '-1'"
    "--rate;0;1|--rate takes a positive number of attempts per second, not '0'"
    "--nearest;pi|--nearest takes a decimal number such as 3.14159, -0.5 or 1.5E-7, with '.' as its decimal separator, not 'pi'"
    "--nearest=|not ''"
    "--nearest;1e|not '1e'"
    "--nearest;0x10|not '0x10'"
    "--nearest;inf|not 'inf'"
    "--nearest;nan|not 'nan'"
    "--nearest;1,5|with '.' as its decimal separator, not '1,5'"
    "--nearest;1.5;--separator;,|with ',' as its decimal separator, not '1.5'"
    "--nearest;1e100000|--nearest takes 0 and numbers at least 1E-100001 and below 1E100000 in size, not '1e100000'"
    "--nearest;1e-100002|below 1E100000 in size, not '1e-100002'"
    "--count;3;--count;4;--nearest;1|--count is given more than once"
    "--nearest;1;--nearest;2|--nearest is given more than once"
    "--format;csv;1|--format is text or tsv, not 'csv'"
    "--nearest;1;--count;0|--count takes a whole number from 1 to 1000, not '0'"
    "--nearest;1;--count;1001|--count takes a whole number from 1 to 1000, not '1001'"
    "--nearest;1;--count;4294967299|--count takes a whole number from 1 to 1000, not '4294967299'"
    "--nearest;1;--count;4294967297|--count takes a whole number from 1 to 1000, not '4294967297'"
    "--nearest;1;--count;99999999999999999999|--count takes a whole number from 1 to 1000, not '99999999999999999999'"
    "--nearest;1;100|--nearest takes no TARGET"
    "--nearest;1;--integers|--nearest and --integers cannot go together"
    "--count;3;100|--count goes with --nearest"
    "--bogus;1|unknown option '--bogus'"
    "--integers;1|--integers takes no TARGET"
    "--list|a TARGET is needed, or --targets FILE, --integers or --nearest X"
    "--list;1;2|--list takes one TARGET"
    "--list;--targets;f|--list takes one TARGET"
    "--targets;f;--integers|--integers takes no TARGET"
    "--nearest;1;--targets;f|--nearest takes no TARGET")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts expected)
  solve(2 ignored err ${parts})
  expect_in("${err}" "${expected}")
endforeach()
# The largest and smallest numbers --nearest takes.
solve(0 ignored ignored --prefix 9*8*7*6*5*4*3*2 --nearest 9.99E99999 --count 1)
solve(0 ignored ignored --prefix 9*8*7*6*5*4*3*2 --nearest 1E-100001 --count 1)
solve(0 help ignored --help)
expect_in("${help}" "usage: ninefold-solve [options] TARGET")
solve(0 short_help ignored -h)
if(NOT short_help STREQUAL help)
  message(FATAL_ERROR "-h is not --help")
endif()
solve(0 version ignored --version)
if(NOT version STREQUAL "ninefold-solve ${VERSION}\n")
  message(FATAL_ERROR "--version: '${version}'")
endif()
expect_within_80_columns("ninefold-solve --help" "${help}")

# An output that cannot be written is a failure of its own.
if(NOT EMULATOR)
  execute_process(COMMAND ${TOOL} --prefix 9*8*7*6 --list 362880 OUTPUT_FILE /dev/full
                  ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 3)
    message(FATAL_ERROR "writing to /dev/full: exit status ${status}\n${err}")
  endif()
  expect_in("${err}" "ninefold-solve: cannot write the output: ")
endif()
