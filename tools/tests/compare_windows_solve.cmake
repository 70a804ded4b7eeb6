# The Windows build of ninefold-solve, under Wine, gives the same output as
# the native one.

foreach(arguments "--prefix;5-3+7;--integers" "--prefix;5-3+7;--list;--;-1"
                  "--prefix;1/2/3/4;--quiet;35.0416666666667")
  execute_process(COMMAND ${NATIVE} ${arguments} OUTPUT_VARIABLE native RESULT_VARIABLE native_status)
  execute_process(COMMAND ${WINE_RUN} ${WINDOWS} ${arguments}
                  OUTPUT_VARIABLE windows RESULT_VARIABLE windows_status)
  string(REPLACE "\r" "" windows "${windows}")
  if(NOT native_status EQUAL 0 OR NOT windows_status EQUAL 0)
    message(FATAL_ERROR "${arguments}: exit status ${native_status} natively, ${windows_status} under Wine")
  endif()
  if(native STREQUAL "" OR NOT native STREQUAL windows)
    message(FATAL_ERROR "${arguments}: natively\n${native}\nunder Wine\n${windows}")
  endif()
endforeach()
