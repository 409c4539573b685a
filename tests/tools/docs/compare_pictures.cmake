# Draws the documentation's pictures afresh with PROGRAM into the folder WORK and compares them
# byte for byte with the committed copies in COMMITTED: a picture that differs, one that is
# missing there and one that is there but no longer drawn all fail.
# cmake -DPROGRAM=... -DWORK=... -DCOMMITTED=... -P compare_pictures.cmake
cmake_minimum_required(VERSION 3.25)

foreach(name PROGRAM WORK COMMITTED)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "compare_pictures: ${name} is not set")
    endif()
endforeach()

set(refresh "refresh the committed copies with: bash scripts/docs-pictures.sh")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed (${status}): ${errors}")
endif()

file(GLOB drawn RELATIVE ${WORK} ${WORK}/*.png)
file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/*.png)
if(NOT drawn)
    message(FATAL_ERROR "${PROGRAM} drew no pictures into ${WORK}")
endif()

set(problems "")
foreach(picture IN LISTS drawn)
    if(NOT picture IN_LIST committed)
        string(APPEND problems "\n  ${picture}: drawn, but not in ${COMMITTED}")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${picture}
                            ${COMMITTED}/${picture}
                    RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
        string(APPEND problems "\n  ${picture}: differs from the committed copy")
    endif()
endforeach()
foreach(picture IN LISTS committed)
    if(NOT picture IN_LIST drawn)
        string(APPEND problems "\n  ${picture}: in ${COMMITTED}, but no longer drawn")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "the documentation's pictures are out of date:${problems}\n"
                        "Look at the new ones in ${WORK}; if they are right, ${refresh}")
endif()
