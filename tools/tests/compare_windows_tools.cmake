# The Windows builds of the tools give the same output as the native ones:
# ninefold-solve for a target (walked and by value classes), a list, the
# tally and the nearest values,
# ninefold-eval with and without its steps. One thread, as a 32-bit
# program with more than one crashes in the emulator (the output is the
# same for any number). Every run writes to files, never pipes.
#
#   cmake -DNATIVE_SOLVE=... -DNATIVE_EVAL=... -DWINDOWS_SOLVE=... -DWINDOWS_EVAL=...
#         -DRUN=<runs a Windows program> -DWORK=<folder> -P compare_windows_tools.cmake

function(run_both name input)  # then the command line after the tool
  set(tools NATIVE_SOLVE WINDOWS_SOLVE)
  if(name MATCHES "^eval")
    set(tools NATIVE_EVAL WINDOWS_EVAL)
  endif()
  set(outputs "")
  foreach(tool ${tools})
    set(command ${${tool}} ${ARGN})
    if(tool MATCHES "^WINDOWS")
      set(command ${RUN} ${command})
    endif()
    execute_process(COMMAND ${command} INPUT_FILE ${input} OUTPUT_FILE ${WORK}/compare-out.txt
                    ERROR_FILE ${WORK}/compare-err.txt RESULT_VARIABLE status TIMEOUT 600)
    file(READ ${WORK}/compare-out.txt out)
    string(REPLACE "\r" "" out "${out}")
    if(NOT status EQUAL 0 OR out STREQUAL "")
      file(READ ${WORK}/compare-err.txt err)
      message(FATAL_ERROR "${name}: ${tool} ${ARGN}: exit status ${status}\n${out}${err}")
    endif()
    list(APPEND outputs "${out}")
  endforeach()
  list(GET outputs 0 native)
  list(GET outputs 1 windows)
  if(NOT native STREQUAL windows)
    message(FATAL_ERROR "${name}: ${ARGN}: natively\n${native}\nunder Windows\n${windows}")
  endif()
endfunction()

file(WRITE ${WORK}/compare-none.txt "")
file(WRITE ${WORK}/compare-expressions.txt
     "1+2+3+4+5+6+7+8*9\n8/4*2+1+3+5+6+7+9\n9-8-7-6-5-4-3-2-1\n1/3*2+4+5+6+7+8+9\n"
     "1/2/3/4/5/6/7/8/9\n4*8-1+6+5*2+3/7/9\n3+7-2+1-6/5/4/8-9\n")

run_both(solve-integers ${WORK}/compare-none.txt --threads 1 --prefix 5-3+7 --integers)
run_both(solve-list ${WORK}/compare-none.txt --threads 1 --prefix 5-3+7 --list -- -1)
run_both(solve-target ${WORK}/compare-none.txt --threads 1 --prefix 1/2/3/4 --quiet 35.0416666666667)
run_both(solve-nearest ${WORK}/compare-none.txt --threads 1 --prefix 5-3+7 --count 5
         --nearest 3.14159265358979323846264338327950288)
run_both(solve-nearest-list ${WORK}/compare-none.txt --threads 1 --prefix 9*8*7*6 --count 2
         --nearest 3 --list)
# The value classes, built once (which takes minutes in the emulator):
# targets under a first digit, one that nothing reaches among them (its
# neighbours named), from a file.
file(WRITE ${WORK}/compare-targets.txt "100\n-27\n3.5\n0\n1198\n0.000123456790123457\n")
run_both(solve-classes ${WORK}/compare-none.txt --threads 1 --prefix 7
         --targets ${WORK}/compare-targets.txt)
run_both(eval ${WORK}/compare-expressions.txt)
run_both(eval-steps ${WORK}/compare-expressions.txt --steps --separator ,)
