# Runs PROGRAM (with ARGS, a ;-list) on INPUT as standard input and compares its standard
# output with the file EXPECTED and its exit status with STATUS. On a difference the output is
# kept in ACTUAL for a look with diff.
# cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DSTATUS=... -DACTUAL=... -P run_and_compare.cmake
foreach(name PROGRAM INPUT EXPECTED STATUS ACTUAL)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "run_and_compare: ${name} is not set")
    endif()
endforeach()

execute_process(COMMAND ${PROGRAM} ${ARGS}
                INPUT_FILE ${INPUT}
                OUTPUT_VARIABLE output
                RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)

if(NOT output STREQUAL expected)
    file(WRITE ${ACTUAL} "${output}")
    message(FATAL_ERROR "standard output differs from ${EXPECTED}; see: diff ${EXPECTED} ${ACTUAL}")
endif()
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
