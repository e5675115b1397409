# cmake -DSOURCE_DIR=... -DWIDGETS_DIR=... -P check_boundaries.cmake
# The layer map of the source tree. Fails when a file of a module includes a header of a module it
# may not depend on, or when a module below the widgets includes a Qt Widgets header (WIDGETS_DIR
# is Qt's QtWidgets header folder). Each offence is reported as "<file>: <include>".
cmake_minimum_required(VERSION 3.25)

# Who may include whom: a file under a module's folder may include the headers of its own folder
# and of the modules listed for it, nothing else of the project. Modules that have no folder yet
# are bound here already, from their first file on.
set(modules platform calendar swf xml plugin-api model protocol comm controls player lxedit lxbackground
    editor params service shell)
set(may_include_platform "")
# The calendar conversions and the SWF reader stand on their own, for the plug-ins to link.
set(may_include_calendar platform)
set(may_include_swf platform)
# The XML reader and writer, for the model, the plug-ins and the background library alike.
set(may_include_xml platform)
set(may_include_plugin-api platform)
set(may_include_model platform xml plugin-api)
set(may_include_protocol platform)
set(may_include_comm protocol platform)
set(may_include_controls model plugin-api platform)
set(may_include_player platform plugin-api)
set(may_include_lxedit platform plugin-api model)
set(may_include_lxbackground platform plugin-api xml swf)
# The editor, the parameter dialogs and the service functions stand side by side, none on another.
set(below_the_panes platform calendar swf xml plugin-api model controls protocol comm player lxedit)
set(may_include_editor ${below_the_panes})
set(may_include_params ${below_the_panes})
set(may_include_service ${below_the_panes})
# The shell reaches a plug-in only through the tables of plugin-api, never through its headers.
set(may_include_shell ${below_the_panes} editor params service)
# Each plug-in folder plugins/<name>/: its own headers and these, never another plug-in's.
set(may_include_plugins plugin-api platform calendar swf xml player controls lxedit lxbackground)
# Plug-in folders that hold what several plug-ins share; every plug-in may include them.
set(shared_plugin_folders plugins/clock_common plugins/item_frame plugins/common)
# Folders that no module includes; their own files are not checked.
set(unchecked tools tests bench)

# The modules that never use Qt Widgets, so that they build and test without it. The layer map
# keeps them from the headers of the modules built on Qt Widgets; the scan below from Qt's own.
set(widget_free platform calendar swf xml plugin-api model protocol comm player)
foreach(module ${widget_free})
    foreach(below ${may_include_${module}})
        if(NOT below IN_LIST widget_free)
            message(FATAL_ERROR
                "The layer map lets ${module} include ${below}, which uses Qt Widgets")
        endif()
    endforeach()
endforeach()

if(NOT IS_DIRECTORY "${WIDGETS_DIR}")
    message(FATAL_ERROR "No Qt Widgets header folder: '${WIDGETS_DIR}'")
endif()
file(GLOB widget_headers RELATIVE ${WIDGETS_DIR} ${WIDGETS_DIR}/*)

set(folders ${modules})
file(GLOB plugin_entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/plugins/*)
foreach(entry ${plugin_entries})
    if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
        list(APPEND folders ${entry})
    endif()
endforeach()

set(include_line "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)([>\"])")
set(offences "")
foreach(folder ${folders})
    # Every plug-in folder follows the one list of plugins.
    string(REGEX REPLACE "^plugins/.*" "plugins" rules ${folder})
    list(JOIN may_include_${rules} ", " allowed)
    if(NOT allowed)
        set(allowed "nothing")
    endif()
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source ${sources})
        file(RELATIVE_PATH file ${SOURCE_DIR} ${source})
        file(STRINGS ${source} lines REGEX "${include_line}")
        foreach(line ${lines})
            string(REGEX MATCH "${include_line}" directive "${line}")
            set(header ${CMAKE_MATCH_2})
            set(directive "#include ${CMAKE_MATCH_1}${header}${CMAKE_MATCH_3}")
            # The folder a project header belongs to: a module, or one plug-in's folder.
            string(REGEX MATCH "^(plugins/[^/]+|[^/]+)/" target "${header}")
            set(target "${CMAKE_MATCH_1}")
            string(REGEX REPLACE "/.*" "" top "${target}")
            string(REGEX REPLACE "^QtWidgets/" "" qt_header "${header}")
            if(top IN_LIST modules OR top IN_LIST unchecked OR top STREQUAL "plugins")
                if(NOT target STREQUAL folder AND NOT top IN_LIST may_include_${rules}
                   AND NOT (rules STREQUAL "plugins" AND target IN_LIST shared_plugin_folders))
                    string(APPEND offences
                        "\n  ${file}: ${directive}  (${rules} may include ${allowed})")
                endif()
            elseif(rules IN_LIST widget_free
                   AND (header MATCHES "^QtWidgets(/|$)" OR qt_header IN_LIST widget_headers))
                string(APPEND offences
                    "\n  ${file}: ${directive}  (${rules} never uses Qt Widgets)")
            endif()
        endforeach()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "Includes that break the layer map:${offences}")
endif()
