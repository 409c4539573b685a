# Runs orvak-replay once and compares what it prints and its exit status with what is expected.
#   REPLAY    the program
#   ARGS      its arguments before the script, separated by '|' (may be empty)
#   SCRIPT    the key script, or "-" to hand STDIN_FILE on standard input
#   STDIN_FILE
#   EXPECTED_OUT, EXPECTED_ERR   files with the exact expected output (either may be left out)
#   STATUS    the expected exit status
#   PNG       when set, a file that must hold a PNG picture afterwards
#   EXPECTED_PNG  when set, the exact picture PNG must hold, byte for byte
string(REPLACE "|" ";" arguments "${ARGS}")
if(PNG)
    file(REMOVE "${PNG}")
endif()
set(input_option)
if(SCRIPT STREQUAL "-")
    set(input_option INPUT_FILE "${STDIN_FILE}")
endif()
execute_process(
    COMMAND "${REPLAY}" ${arguments} "${SCRIPT}"
    ${input_option}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status)
set(failed FALSE)
if(NOT status STREQUAL STATUS)
    message(SEND_ERROR "exit status ${status}, expected ${STATUS}\nstderr: ${err}")
    set(failed TRUE)
endif()
foreach(stream out err)
    string(TOUPPER "${stream}" name)
    if(EXPECTED_${name})
        file(READ "${EXPECTED_${name}}" expected)
        if(NOT "${${stream}}" STREQUAL "${expected}")
            message(SEND_ERROR "std${stream} differs from ${EXPECTED_${name}}:\n${${stream}}")
            set(failed TRUE)
        endif()
    endif()
endforeach()
if(PNG)
    if(NOT EXISTS "${PNG}")
        message(SEND_ERROR "no picture written to ${PNG}")
    else()
        file(READ "${PNG}" signature LIMIT 8 HEX)
        if(NOT signature STREQUAL "89504e470d0a1a0a")
            message(SEND_ERROR "${PNG} is not a PNG file: ${signature}")
        endif()
        if(EXPECTED_PNG)
            file(SHA256 "${PNG}" written)
            file(SHA256 "${EXPECTED_PNG}" expected)
            if(NOT written STREQUAL expected)
                message(SEND_ERROR "${PNG} differs from ${EXPECTED_PNG}")
            endif()
        endif()
    endif()
endif()
