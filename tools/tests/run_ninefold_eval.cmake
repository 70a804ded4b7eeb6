# Runs ninefold-eval on a table of cases and checks its exit status, what it
# writes and what it says. Runs natively and, with EMULATOR set to the Wine
# wrapper, under Wine; there line ends on the way out are CR LF, hence the
# stripping. Every run gets files (never pipes) as its standard handles, so a
# case can hand it a full device, a folder or a closed input.

include(${CMAKE_CURRENT_LIST_DIR}/tool_runs.cmake)

set(good "1+2+3+4+5+6+7+8*9")

# Input files by name: ${WORK}/eval-<name>.txt.
function(input name text)
  file(WRITE ${WORK}/eval-${name}.txt "${text}")
endfunction()

# Bytes that CMake strings cannot hold (NUL, Ctrl+Z, 0xFF) come from printf.
function(input_bytes name printf_format)
  execute_process(COMMAND printf "${printf_format}" OUTPUT_FILE ${WORK}/eval-${name}.txt
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "printf failed for ${name}")
  endif()
endfunction()

input(mixed "${good}\n1/2/3/4/5/6/7/8/9\r\nnot an expression\n9-8-7-6-5-4-3-2-1\n1+1+3+4+5+6+7+8*9\n1/3*2+4+5+6+7+8+9")
input_bytes(odd-bytes
  "1+2+3+4+5+6+7+8\\0009\n1\\r2+3+4+5+6+7+8*9\n\\377+2+3+4+5+6+7+8*9\n\\032+2+3+4+5+6+7+8*9\n${good}\n")
# A CR that is the last byte of the first 64 KiB read, its LF the first of
# the next; a line of a million bytes; one without a CR; a CR too many; a
# last line without a line end.
string(REPEAT "1" 65535 chunk_line)
string(REPEAT "2" 1000000 million_line)
string(REPEAT "3" 70000 long_line)
input(long-lines "${chunk_line}\r\n${million_line}\r\n${long_line}\n${good}\n${good}\r\r\n9-8-7-6-5-4-3-2-1")
string(REPEAT "${good}\n" 20000 many_lines)
input(many "${many_lines}")
string(REPEAT "100\n" 20000 many_values)
input(empty "")

# check(<name> STATUS <n> [ARGS <arg>...] [INPUT <input name> | INPUT_PATH <path>]
#       [OUTPUT_PATH <path>] [CLOSED_INPUT] [OUT <text>] [ERR <text>...])
# OUT is the whole standard output (when given); each ERR text must appear
# in standard error; without ERR, standard error must be empty.
function(check name)
  cmake_parse_arguments(C "CLOSED_INPUT" "STATUS;INPUT;INPUT_PATH;OUTPUT_PATH;OUT" "ARGS;ERR" ${ARGN})
  set(input_path ${WORK}/eval-empty.txt)
  if(DEFINED C_INPUT)
    set(input_path ${WORK}/eval-${C_INPUT}.txt)
  elseif(DEFINED C_INPUT_PATH)
    set(input_path ${C_INPUT_PATH})
  endif()
  set(output_path ${WORK}/eval-out.txt)
  if(DEFINED C_OUTPUT_PATH)
    set(output_path ${C_OUTPUT_PATH})
  endif()
  set(command ${TOOL} ${C_ARGS})
  if(EMULATOR)
    set(command ${EMULATOR} --own-stdio ${command})
  endif()
  if(C_CLOSED_INPUT)
    set(command sh -c "exec \"$@\" <&-" sh ${command})
  endif()
  file(REMOVE ${WORK}/eval-out.txt ${WORK}/eval-err.txt)
  execute_process(COMMAND ${command} INPUT_FILE ${input_path} OUTPUT_FILE ${output_path}
                  ERROR_FILE ${WORK}/eval-err.txt RESULT_VARIABLE status)
  set(out "")
  if(EXISTS ${WORK}/eval-out.txt)
    file(READ ${WORK}/eval-out.txt out)
  endif()
  file(READ ${WORK}/eval-err.txt err)
  string(REPLACE "\r" "" out "${out}")
  string(REPLACE "\r" "" err "${err}")
  set(what "case ${name}: ")
  if(NOT status STREQUAL C_STATUS)
    message(SEND_ERROR "${what}exit status ${status}, expected ${C_STATUS}; standard error:\n${err}")
  endif()
  if(DEFINED C_OUT AND NOT out STREQUAL C_OUT)
    string(SUBSTRING "${out}" 0 400 start)
    message(SEND_ERROR "${what}standard output was:\n${start}")
  endif()
  if(NOT C_ERR AND NOT err STREQUAL "")
    message(SEND_ERROR "${what}standard error should be empty:\n${err}")
  endif()
  foreach(expected IN LISTS C_ERR)
    string(FIND "${err}" "${expected}" found)
    if(found EQUAL -1)
      message(SEND_ERROR "${what}standard error lacks '${expected}':\n${err}")
    endif()
  endforeach()
endfunction()

# Lines good and bad.
# Every message names the tool.
set(mixed_err "ninefold-eval: line 3: position 1 holds 'n' where a digit 1 to 9 belongs"
              "ninefold-eval: line 5: digit 1 is used twice")
check(mixed INPUT mixed STATUS 1 OUT "100\n2.7557319223986E-6\n-27\n39.1666666666667\n"
      ERR ${mixed_err})
check(many-lines INPUT many STATUS 0 OUT "${many_values}")
check(no-lines STATUS 0 OUT "")

# Bytes that would not show are escaped; none cuts a message short, and
# Ctrl+Z does not end the input.
check(odd-bytes INPUT odd-bytes STATUS 1 OUT "100\n"
      ERR "line 1: position 16 holds '\\x00' where a sign (+ - / *) belongs"
          "line 2: position 2 holds '\\r' where a sign (+ - / *) belongs"
          "line 3: position 1 holds '\\xff' where a digit 1 to 9 belongs"
          "line 4: position 1 holds '\\x1a' where a digit 1 to 9 belongs")

# Every fold of each expression in the evaluator's order, then its text;
# a line that is no expression is still named and skipped.
input(steps "8/4*2+1+3+5+6+7+9\nnot an expression\n1/3*2+4+5+6+7+8+9\n")
check(steps INPUT steps ARGS --steps --separator , STATUS 1
      OUT "8/4*2+1+3+5+6+7+9
  multiplication  4 * 2 = 8 -> 8
  division        8 / 8 = 1 -> 1
  addition        1 + 1 = 2 -> 2
  addition        2 + 3 = 5 -> 5
  addition        5 + 5 = 10 -> 10
  addition        10 + 6 = 16 -> 16
  addition        16 + 7 = 23 -> 23
  addition        23 + 9 = 32 -> 32
  result          32
1/3*2+4+5+6+7+8+9
  multiplication  3 * 2 = 6 -> 6
  division        1 / 6 = 0,166666666666666666671 -> 0,166666666666667
  addition        0,166666666666667 + 4 = 4,16666666666666699048 -> 4,16666666666667
  addition        4,16666666666667 + 5 = 9,16666666666666962726 -> 9,16666666666667
  addition        9,16666666666667 + 6 = 15,1666666666666696273 -> 15,1666666666667
  addition        15,1666666666667 + 7 = 22,1666666666666998253 -> 22,1666666666667
  addition        22,1666666666667 + 8 = 30,1666666666666998253 -> 30,1666666666667
  addition        30,1666666666667 + 9 = 39,1666666666666998253 -> 39,1666666666667
  result          39,1666666666667
" ERR "line 2: position 1 holds 'n' where a digit 1 to 9 belongs")

# Long lines are counted, not kept, across reads of any size.
check(long-lines INPUT long-lines STATUS 1 OUT "100\n-27\n"
      ERR "line 1: expected 17 characters, got 65535\n"
          "line 2: expected 17 characters, got 1000000\n"
          "line 3: expected 17 characters, got 70000\n"
          "line 5: expected 17 characters, got 18\n")

# A blank at an end of a line of the right look is named.
input(blanks "${good} \n\t${good}\n${good}\n")
check(blanks INPUT blanks STATUS 1 OUT "100\n"
      ERR "ninefold-eval: line 1: expected 17 characters, got 18, the last a space\n"
          "ninefold-eval: line 2: expected 17 characters, got 18, the first a tab\n")

# The decimal separator, and the ones that cannot be one.
check(separator INPUT mixed ARGS --separator , STATUS 1
      OUT "100\n2,7557319223986E-6\n-27\n39,1666666666667\n" ERR ${mixed_err})
check(separator-equals INPUT mixed ARGS --separator=' STATUS 1
      OUT "100\n2'7557319223986E-6\n-27\n39'1666666666667\n" ERR ${mixed_err})
string(ASCII 1 control_byte)
foreach(refused "0:the digit '0'" "9:the digit '9'" "+:use it as a sign" "-:use it as a sign"
                "E:for the exponent" "e:for the exponent" " :a space"
                "\n:the control byte 0x0A" "${control_byte}:the control byte 0x01"
                ",,:one byte, not 2 bytes")
  string(FIND "${refused}" ":" colon)
  string(SUBSTRING "${refused}" 0 ${colon} separator)
  math(EXPR after "${colon} + 1")
  string(SUBSTRING "${refused}" ${after} -1 reason)
  check("refused separator '${separator}'" INPUT mixed ARGS --separator "${separator}"
        STATUS 2 OUT "" ERR "ninefold-eval: --separator: " "${reason}" "usage: ninefold-eval")
  check("refused separator= '${separator}'" INPUT mixed ARGS "--separator=${separator}"
        STATUS 2 OUT "" ERR "${reason}")
endforeach()
check("empty separator" INPUT mixed ARGS --separator= STATUS 2 OUT ""
      ERR "one byte, not the empty text")

# Usage.
check(help ARGS --help STATUS 0 INPUT mixed)
file(READ ${WORK}/eval-out.txt help_text)
if(NOT help_text MATCHES "^usage: ninefold-eval \\[--separator C\\]" OR NOT help_text MATCHES "--help")
  message(SEND_ERROR "--help wrote:\n${help_text}")
endif()
string(REPLACE "\r" "" help_text "${help_text}")
expect_within_80_columns("ninefold-eval --help" "${help_text}")
check(short-help ARGS -h STATUS 0 INPUT mixed)
file(READ ${WORK}/eval-out.txt short_help_text)
string(REPLACE "\r" "" short_help_text "${short_help_text}")
if(NOT short_help_text STREQUAL help_text)
  message(SEND_ERROR "-h wrote what --help does not:\n${short_help_text}")
endif()
check(version ARGS --version STATUS 0 INPUT mixed OUT "ninefold-eval ${VERSION}\n")
check(unknown-option ARGS --frobnicate STATUS 2 OUT "" ERR "unknown option '--frobnicate'")
check(stray-argument ARGS extra STATUS 2 OUT "" ERR "unexpected argument 'extra'")
check(separator-without-value ARGS --separator STATUS 2 OUT "" ERR "--separator needs a value")

# Failures of the standard streams are never success.
check(full-device-at-last-flush INPUT mixed OUTPUT_PATH /dev/full STATUS 3
      ERR ${mixed_err} "ninefold-eval: cannot write standard output")
check(full-device-while-writing INPUT many OUTPUT_PATH /dev/full STATUS 3
      ERR "ninefold-eval: cannot write standard output")
check(help-to-full-device ARGS --help OUTPUT_PATH /dev/full STATUS 3
      ERR "ninefold-eval: cannot write standard output")
check(folder-as-input INPUT_PATH ${WORK} STATUS 3 OUT ""
      ERR "ninefold-eval: cannot read standard input")
check(closed-input CLOSED_INPUT STATUS 3 OUT "" ERR "ninefold-eval: cannot read standard input")
