# Helpers shared by the project's CMake files.

# The warnings our own code is built with; third-party headers come in as system headers and do not count.
# A class with virtual functions either has a virtual destructor or keeps it from outside hands (a delegate
# interface's protected one, a final implementation's), so nothing is deleted through the wrong pointer.
set(MORVANLIT_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(MORVANLIT_WERROR)
    list(APPEND MORVANLIT_WARNINGS -Werror)
endif()

# morvanlit_library(NAME DIRS dir... [DEPS target...])
# A static library made of every .cpp under the given folders (relative to the calling
# CMakeLists). A library with no sources yet is an INTERFACE target, so that areas
# still being written never break the build of the others.
function(morvanlit_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
    set(sources "")
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_compile_options(${name} PRIVATE ${MORVANLIT_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# morvanlit_test(NAME DIR dir LABEL label DEPS target... [EXCLUDE subdir])
# One GoogleTest executable made of every .cpp in a test folder (less a subfolder that is a suite of its own),
# registered with ctest.
function(morvanlit_test name)
    cmake_parse_arguments(ARG "" "DIR;LABEL;EXCLUDE" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/${ARG_EXCLUDE}/")
    endif()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${MORVANLIT_WARNINGS})
    # Tests may run small loopback servers of their own.
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} PkgConfig::HTTPLIB GTest::gtest GTest::gmock GTest::gtest_main)
    # Where tests find the source tree and the Resources tree the build renders.
    target_compile_definitions(${name} PRIVATE
        MORVANLIT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        MORVANLIT_RESOURCES_DIR="${CMAKE_BINARY_DIR}/Resources")
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        PROPERTIES LABELS ${ARG_LABEL}
        DISCOVERY_TIMEOUT 60)
endfunction()
