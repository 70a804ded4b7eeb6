# ninefold-eval over a few hundred thousand expressions drawn as the
# attempts draw them writes exactly what the same fold over the C runtime's
# conversions writes (glibc converts long double exactly).
execute_process(COMMAND ${EXPRESSIONS} 300000 7 OUTPUT_FILE ${WORK}/golden-expressions.txt
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ninefold-random-expressions: exit status ${status}")
endif()
foreach(program EVAL BASELINE)
  execute_process(COMMAND ${${program}} INPUT_FILE ${WORK}/golden-expressions.txt
                  OUTPUT_FILE ${WORK}/golden-${program}.txt RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${program}}: exit status ${status}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/golden-EVAL.txt
                        ${WORK}/golden-BASELINE.txt RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "ninefold-eval and the plain fold disagree: compare ${WORK}/golden-EVAL.txt "
                      "with ${WORK}/golden-BASELINE.txt")
endif()
file(REMOVE ${WORK}/golden-expressions.txt ${WORK}/golden-EVAL.txt ${WORK}/golden-BASELINE.txt)
