# cmake -DSOURCE_DIR=... -DWIDGETS_DIR=... -DFOLDERS=a;b -DWIDGET_MODULES=c;d -P check_no_widgets.cmake
# Fails when a file under FOLDERS includes a Qt Widgets header, or a header of one of the
# WIDGET_MODULES, which use Qt Widgets themselves.
file(GLOB widget_headers RELATIVE ${WIDGETS_DIR} ${WIDGETS_DIR}/*)
list(JOIN WIDGET_MODULES "|" widget_modules)
set(offences "")
foreach(folder ${FOLDERS})
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
        foreach(line ${includes})
            string(REGEX REPLACE ".*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
            string(REGEX REPLACE "^QtWidgets/" "" header "${header}")
            list(FIND widget_headers "${header}" found)
            if(found GREATER -1 OR line MATCHES "<QtWidgets"
               OR header MATCHES "^(${widget_modules})/")
                string(APPEND offences "\n  ${source}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "Qt Widgets used below the shell:${offences}")
endif()
