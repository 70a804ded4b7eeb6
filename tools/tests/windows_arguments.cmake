# The Windows tools answer for the text that was typed. The system hands a
# narrow argv its "best fit" of the command line ("１００" becomes "100",
# U+2212 "-"); the tools read it in UTF-16 instead. An argument that the
# code page cannot hold is never read as a look-alike: as a target it is a
# text that nothing is written as (the answer and message of the native
# tool, which gets the same UTF-8 bytes), as an option's value it is a
# usage error that names it. Texts the code page holds answer as ever, a
# separator from its upper half included ("¤" is 0xA4 in the code pages
# 1251 and 1252 that Wine gives here).
#
#   cmake -DSOLVE=ninefold-solve.exe -DEVAL=ninefold-eval.exe
#         -DEMULATOR=<runs a Windows program> -DWORK=<folder> -P windows_arguments.cmake
#
# The arguments reach Wine as UTF-8 bytes, which it reads as UTF-16.

set(TOOL_RUNS arguments)
include(${CMAKE_CURRENT_LIST_DIR}/tool_runs.cmake)
set(TOOL_INPUT ${WORK}/arguments-in.txt)

function(run tool expected_status out_var err_var)  # then the arguments
  run_tool(${expected_status} out err ${EMULATOR} ${tool} ${ARGN})
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# One thread: a 32-bit program with more than one crashes in the emulator.
function(expect_count expected)  # then the arguments of ninefold-solve
  run(${SOLVE} 0 out ignored --threads 1 ${ARGN})
  if(NOT out STREQUAL "${expected}\n")
    message(FATAL_ERROR "ninefold-solve ${ARGN}: '${out}', expected ${expected}")
  endif()
endfunction()


file(WRITE ${WORK}/arguments-in.txt "1/2+3+4+5+6+7+8+9\n")

# Plain texts as ever: 824 expressions under 9*8*7 give 100, 288 give -27.
expect_count(824 --prefix 9*8*7 --quiet 100)
expect_count(288 --prefix 9*8*7 --quiet -27)
# Full-width digits, the minus sign U+2212 and a full-width full stop are
# no number text: nothing gives them.
expect_count(0 --prefix 9*8*7 --quiet １００)
expect_count(0 --prefix 9*8*7 --quiet −27)
expect_count(0 --prefix 1/2+3+4+5+6+7+8+9 --quiet 0．5)
run(${SOLVE} 0 out ignored --threads 1 --prefix 9*8*7 １００)
expect_in("${out}" "'\\xef\\xbc\\x91\\xef\\xbc\\x90\\xef\\xbc\\x90' can never match: it is not a number.")
# Full-width hyphens begin no option: "－－list" is a target, and --list is
# not set (which would have left no target).
expect_count(0 --prefix 9*8*7*6 --quiet －－list)
# A value that the code page cannot hold is refused, by name.
run(${SOLVE} 2 ignored err --prefix ９*８ 100)
expect_in("${err}" "--prefix: '\\xef\\xbc\\x99*\\xef\\xbc\\x98' holds a character that the system's code page lacks")
run(${EVAL} 2 ignored err --separator ，)
expect_in("${err}" "--separator: '\\xef\\xbc\\x8c' holds a character that the system's code page lacks")
# A separator from the code page's upper half converts, and works.
expect_count(1 --prefix 1/2+3+4+5+6+7+8+9 --separator ¤ --quiet 42¤5)
