# What `cmake --install` puts where. The installed tree has the layout of the build tree, so that
# the program finds everything relative to its own executable (platform/app_folders.h) from any
# prefix, with no build path compiled in:
#   bin                         Lumexa (and the link lumexa), lxtool, controller-sim
#   lib/lumexa                  the program's private shared libraries, LXEdit and LXBackGround
#   lib/lumexa/plugins          the item and border plug-ins
#   share/lumexa                resources
#   share/applications, share/icons, share/metainfo, share/mime, share/man   the desktop's files
# The private folder is lib/lumexa under every prefix, not the multiarch library folder: the
# program computes it from its own place.
include(GNUInstallDirs)

set(LUMEXA_INSTALL_LIBDIR lib/lumexa)
set(LUMEXA_INSTALL_PLUGINDIR ${LUMEXA_INSTALL_LIBDIR}/plugins)
set(LUMEXA_INSTALL_SHAREDIR ${CMAKE_INSTALL_DATADIR}/lumexa)
set(LUMEXA_DESKTOP_ID io.github.lumexa.Lumexa)
set(LUMEXA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

# lumexa_install_from(FOLDER RPATH TARGET...): installs the targets that this build has into
# FOLDER, each finding the private libraries through RPATH (relative to itself).
function(lumexa_install_from folder rpath)
    foreach(target ${ARGN})
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}")
            install(TARGETS ${target} RUNTIME DESTINATION ${folder} LIBRARY DESTINATION ${folder})
        endif()
    endforeach()
endfunction()

lumexa_install_from(${CMAKE_INSTALL_BINDIR} "$ORIGIN/../${LUMEXA_INSTALL_LIBDIR}"
    Lumexa lxtool controller-sim)
# The module libraries built as shared libraries, with the two libraries the plug-ins load.
set(private_libraries LXEdit LXBackGround)
foreach(module platform calendar swf xml plugin_api player model controls protocol comm lxedit
        lxbackground editor params service shell)
    if(TARGET lumexa_${module})
        get_target_property(type lumexa_${module} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
            list(APPEND private_libraries lumexa_${module})
        endif()
    endif()
endforeach()
lumexa_install_from(${LUMEXA_INSTALL_LIBDIR} "$ORIGIN" ${private_libraries})
get_property(shipped_plugins GLOBAL PROPERTY LUMEXA_SHIPPED_PLUGINS)
lumexa_install_from(${LUMEXA_INSTALL_PLUGINDIR} "$ORIGIN/.." ${shipped_plugins})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${LUMEXA_INSTALL_SHAREDIR}
    PATTERN CMakeLists.txt EXCLUDE)

# The desktop's files.
install(FILES ${LUMEXA_PACKAGING_DIR}/${LUMEXA_DESKTOP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release in the metainfo is the project's version.
configure_file(${LUMEXA_PACKAGING_DIR}/${LUMEXA_DESKTOP_ID}.metainfo.xml
    ${CMAKE_BINARY_DIR}/packaging/${LUMEXA_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LUMEXA_DESKTOP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LUMEXA_PACKAGING_DIR}/${LUMEXA_DESKTOP_ID}.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${LUMEXA_DESKTOP_ID}.xml)
foreach(size 48 128 256)
    install(FILES ${LUMEXA_PACKAGING_DIR}/icons/${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${LUMEXA_DESKTOP_ID}.png)
endforeach()
install(FILES ${LUMEXA_PACKAGING_DIR}/icons/scalable.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${LUMEXA_DESKTOP_ID}.svg)

# Manual pages and the package's change log, compressed as Debian keeps them (no name or time in
# the gzip header, so every build gives the same bytes). The change log names the project's
# version.
configure_file(${LUMEXA_PACKAGING_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
# lumexa_gzip(SOURCE FOLDER): FOLDER/<name of SOURCE>.gz, made by the build.
set(compressed_files)
function(lumexa_gzip source folder)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${folder}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
        COMMAND gzip -9nf ${folder}/${name}
        DEPENDS ${source}
        VERBATIM)
    set(compressed_files ${compressed_files} ${folder}/${name}.gz PARENT_SCOPE)
endfunction()
foreach(page lumexa lxtool controller-sim)
    lumexa_gzip(${LUMEXA_PACKAGING_DIR}/man/${page}.1 ${CMAKE_BINARY_DIR}/packaging/man)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${page}.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
lumexa_gzip(${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/doc)
add_custom_target(lumexa_packaging_files ALL DEPENDS ${compressed_files})

# Users and file managers start the program by its lower-case name, which its manual page has.
if(TARGET Lumexa)
    install(CODE "file(CREATE_LINK Lumexa
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lumexa\" SYMBOLIC)")
    install(CODE "file(CREATE_LINK lumexa.1.gz
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/Lumexa.1.gz\" SYMBOLIC)")
endif()

# Debian keeps a package's documents under its package name.
install(FILES ${LUMEXA_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/doc/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumexa)
