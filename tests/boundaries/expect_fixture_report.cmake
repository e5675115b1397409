# cmake -DCHECK=... -DSOURCE_DIR=... -DWIDGETS_DIR=... -P expect_fixture_report.cmake
# Runs the boundary check on a fixture tree and fails unless it reports exactly the includes marked
# "// forbidden" there, each with its file: none missed, and none of the allowed ones beside them.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DWIDGETS_DIR=${WIDGETS_DIR}
    -P ${CHECK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree that breaks the layer map:\n${output}")
endif()
string(REGEX MATCHALL "\n +[^ \n]+: #include [^ \n]+" reported "${output}")
list(TRANSFORM reported REPLACE "^\n +" "")

set(include_line "#[ \t]*include[ \t]*([<\"][^>\"]+[>\"])")
set(expected "")
file(GLOB_RECURSE fixtures RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(fixture ${fixtures})
    file(STRINGS ${SOURCE_DIR}/${fixture} marked REGEX "${include_line}.*// forbidden$")
    foreach(line ${marked})
        string(REGEX MATCH "${include_line}" directive "${line}")
        list(APPEND expected "${fixture}: #include ${CMAKE_MATCH_1}")
    endforeach()
endforeach()

set(wrong "")
foreach(offence ${expected})
    if(NOT offence IN_LIST reported)
        string(APPEND wrong "\n  not reported: ${offence}")
    endif()
endforeach()
foreach(offence ${reported})
    if(NOT offence IN_LIST expected)
        string(APPEND wrong "\n  reported but allowed: ${offence}")
    endif()
endforeach()
if(wrong OR NOT expected)
    message(FATAL_ERROR "The check's report differs from the fixture's marks:${wrong}\n${output}")
endif()
