# Feeds ninefold-eval a few lines, good and bad, and checks what it writes.
# Under Wine, line ends on the way out are CR LF, hence the stripping.

file(WRITE ${WORK}/eval-input.txt
  "1+2+3+4+5+6+7+8*9\n1/2/3/4/5/6/7/8/9\r\nnot an expression\n9-8-7-6-5-4-3-2-1\n1+1+3+4+5+6+7+8*9\n1/3*2+4+5+6+7+8+9")

function(run_tool expected_status expected_out)
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARGN}
                  INPUT_FILE ${WORK}/eval-input.txt
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  string(REPLACE "\r" "" out "${out}")
  string(REPLACE "\r" "" err "${err}")
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "exit status ${status}, expected ${expected_status}")
  endif()
  if(NOT out STREQUAL expected_out)
    message(FATAL_ERROR "standard output was:\n${out}")
  endif()
  foreach(expected "line 3: position 1 holds 'n' where a digit 1 to 9 belongs"
                   "line 5: digit 1 is used twice")
    string(FIND "${err}" "${expected}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "standard error lacks '${expected}':\n${err}")
    endif()
  endforeach()
endfunction()

run_tool(1 "100\n2.7557319223986E-6\n-27\n39.1666666666667\n")
run_tool(1 "100\n2,7557319223986E-6\n-27\n39,1666666666667\n" --separator ,)
