# Feeds PROGRAM a line far longer than it carries out, between two good lines: the long line is
# answered with one error and the next line is read as usual.
# cmake -DPROGRAM=... -DWORK=<a scratch file> -P long_line.cmake
string(REPEAT "play E8-E7 " 200000 longLine)
file(WRITE ${WORK} "board\n${longLine}\nplay E8-E7\nboard\n")
execute_process(COMMAND ${PROGRAM} INPUT_FILE ${WORK} OUTPUT_VARIABLE output RESULT_VARIABLE status)
set(opening "WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/10/tppppppppt/wadfcrfdaw -")
set(expected "board ${opening}\nerror: line longer than 1048576 characters\n"
             "board WADFRCFDAW/TPPP1PPPPT/4P5/10/10/10/10/10/tppppppppt/wadfcrfdaw -\n")
string(JOIN "" expected ${expected})
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "unexpected output:\n${output}")
endif()
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, expected 1")
endif()
