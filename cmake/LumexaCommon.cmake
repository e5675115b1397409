# Shared build settings and helpers of every Lumexa target.

# A build runs in place, exactly as an install does:
#   build/bin                     the program and the developer tools
#   build/lib                     shared libraries of the program
#   build/lib/lumexa/plugins      item and border plug-ins
#   build/share/lumexa            resources
set(LUMEXA_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(LUMEXA_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set(LUMEXA_PLUGIN_DIR ${CMAKE_BINARY_DIR}/lib/lumexa/plugins)
set(LUMEXA_SHARE_DIR ${CMAKE_BINARY_DIR}/share/lumexa)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LUMEXA_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${LUMEXA_LIB_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/archive)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "\$ORIGIN/../lib;\$ORIGIN/../..")

set(LUMEXA_WARNINGS -Wall -Wextra)

# lld links the many sanitizer-built test executables several times faster than the default
# linker; scripts/setup installs it.
find_program(LUMEXA_LLD ld.lld)
if(LUMEXA_LLD)
    add_link_options(-fuse-ld=lld)
endif()

if(LUMEXA_SANITIZE)
    set(LUMEXA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${LUMEXA_SANITIZER_FLAGS})
    add_link_options(${LUMEXA_SANITIZER_FLAGS})
    # The runtime's defaults, built into every executable (not into libraries or plug-ins).
    add_library(lumexa_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
endif()

# ThreadSanitizer cannot share a process with AddressSanitizer: it gets a build tree of its own
# (preset "tsan").
if(LUMEXA_SANITIZE_THREAD)
    if(LUMEXA_SANITIZE)
        message(FATAL_ERROR "LUMEXA_SANITIZE_THREAD and LUMEXA_SANITIZE exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/LumexaUnity.cmake)

function(lumexa_add_folder_if_present folder)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
        add_subdirectory(${folder})
    endif()
endfunction()

function(lumexa_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        lumexa_add_folder_if_present(${child})
    endforeach()
endfunction()

function(lumexa_target_defaults target)
    target_compile_options(${target} PRIVATE ${LUMEXA_WARNINGS})
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
        QT_NO_CAST_FROM_BYTEARRAY)
    get_target_property(type ${target} TYPE)
    if(TARGET lumexa_sanitizer_defaults AND type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE lumexa_sanitizer_defaults)
    endif()
    lumexa_unity_candidate(${target})
endfunction()

# Test code is compiled without optimisation: it is half the build, runs briefly, and the code
# it tests keeps the build's own flags.
function(lumexa_unoptimised target)
    target_compile_options(${target} PRIVATE -O0)
endfunction()

# lumexa_module(NAME SOURCES ... [SHARED] [LIBS ...]): the library of one module folder.
function(lumexa_module name)
    cmake_parse_arguments(ARG "SHARED" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_SHARED)
        add_library(lumexa_${name} SHARED ${ARG_SOURCES})
    else()
        add_library(lumexa_${name} STATIC ${ARG_SOURCES})
    endif()
    target_include_directories(lumexa_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(lumexa_${name} PUBLIC ${ARG_LIBS})
    lumexa_target_defaults(lumexa_${name})
endfunction()

# lumexa_plugin(NAME SOURCES ... [LIBS ...]): a plug-in library named exactly NAME.so in the
# plug-in folder, found there by its file name.
function(lumexa_plugin name)
    cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    if(NOT ARG_OUTPUT_DIR)
        set(ARG_OUTPUT_DIR ${LUMEXA_PLUGIN_DIR})
        # What the build puts into the program's plug-in folder is what the program ships.
        set_property(GLOBAL APPEND PROPERTY LUMEXA_SHIPPED_PLUGINS ${name})
    endif()
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${name} PRIVATE lumexa_plugin_api ${ARG_LIBS})
    lumexa_target_defaults(${name})
endfunction()

# lumexa_test(MODULE SOURCES ... [LIBS ...]): one GoogleTest executable per module, each test
# registered with ctest as <module>.<Suite>.<Test>.
function(lumexa_test module)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(target test_${module})
    add_executable(${target} ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${target} PRIVATE lumexa_test_main ${ARG_LIBS})
    lumexa_target_defaults(${target})
    lumexa_unoptimised(${target})
    gtest_discover_tests(${target} TEST_PREFIX "${module}." DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# lumexa_glob_module(NAME [SHARED] [EXCLUDE file...] LIBS ...): the library of a module folder
# from every .cpp in it and its subfolders, so that adding a class needs no change here.
function(lumexa_glob_module name)
    cmake_parse_arguments(ARG "SHARED" "" "EXCLUDE;LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
        # A module with no classes yet: its dependents link it all the same.
        add_library(lumexa_${name} INTERFACE)
        target_include_directories(lumexa_${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(lumexa_${name} INTERFACE ${ARG_LIBS})
        return()
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(APPEND sources ${headers})
    if(ARG_SHARED)
        lumexa_module(${name} SHARED SOURCES ${sources} LIBS ${ARG_LIBS})
    else()
        lumexa_module(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
    endif()
endfunction()

# lumexa_glob_test(MODULE [SUBDIRS folder...] LIBS ...): the test executable of a module from every
# test_*.cpp and *_support.cpp of its folder and of the sub-folders named.
function(lumexa_glob_test module)
    cmake_parse_arguments(ARG "" "" "LIBS;SUBDIRS" ${ARGN})
    set(sources "")
    foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_SUBDIRS})
        cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/test_*.cpp ${dir}/*_support.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    lumexa_test(${module} SOURCES ${sources} LIBS ${ARG_LIBS})
endfunction()

# lumexa_link_if_present(TARGET module...): links the module libraries that exist in this build.
function(lumexa_link_if_present target)
    get_target_property(type ${target} TYPE)
    set(scope PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    elseif(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
        set(scope PRIVATE)
    endif()
    foreach(module ${ARGN})
        if(TARGET lumexa_${module})
            target_link_libraries(${target} ${scope} lumexa_${module})
        endif()
    endforeach()
endfunction()
