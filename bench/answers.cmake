# Runs the complete search of orvak-lab (PROGRAM) from every *.lab script in DIR, for both sides
# and both Thoat settings, and compares the answers (move, score, evaluation count) and perft 3
# with the file EXPECTED: speed work on the engine must leave every answer as it was. On a
# difference the answers are kept in ACTUAL for a look with diff.
# cmake -DPROGRAM=... -DDIR=... -DEXPECTED=... -DACTUAL=... -P answers.cmake
foreach(name PROGRAM DIR EXPECTED ACTUAL)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "answers: ${name} is not set")
    endif()
endforeach()

file(GLOB scripts ${DIR}/*.lab)
list(SORT scripts)
list(LENGTH scripts count)
if(count EQUAL 0)
    message(FATAL_ERROR "no scripts in ${DIR}")
endif()
set(answers "")
foreach(script ${scripts})
    get_filename_component(name ${script} NAME)
    file(READ ${script} text)
    foreach(thoat on off)
        foreach(side o b)
            file(WRITE ${ACTUAL}.in "${text}\nthoat ${thoat}\nsearch ${side}\nperft ${side} 3\n")
            execute_process(COMMAND ${PROGRAM} INPUT_FILE ${ACTUAL}.in
                            OUTPUT_VARIABLE output RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "${script}: exit status ${status}\n${output}")
            endif()
            string(REPLACE "\n" " " output "${output}")
            string(STRIP "${output}" output)
            string(APPEND answers "${name} thoat ${thoat} ${side}: ${output}\n")
        endforeach()
    endforeach()
endforeach()
file(REMOVE ${ACTUAL}.in)

file(READ ${EXPECTED} expected)
if(NOT answers STREQUAL expected)
    file(WRITE ${ACTUAL} "${answers}")
    message(FATAL_ERROR "answers differ from ${EXPECTED}; see: diff ${EXPECTED} ${ACTUAL}")
endif()
