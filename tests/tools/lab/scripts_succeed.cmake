# Runs every *.lab script in DIR through PROGRAM and fails unless each one succeeds whole, so
# that the benchmark suite's scripts stay playable under the rules.
# cmake -DPROGRAM=... -DDIR=... -P scripts_succeed.cmake
file(GLOB scripts ${DIR}/*.lab)
list(LENGTH scripts count)
if(count EQUAL 0)
    message(FATAL_ERROR "no scripts in ${DIR}")
endif()
foreach(script ${scripts})
    execute_process(COMMAND ${PROGRAM} INPUT_FILE ${script} OUTPUT_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "")
        message(FATAL_ERROR "${script}: exit status ${status}\n${output}")
    endif()
endforeach()
