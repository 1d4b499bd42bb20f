# Every dependency is a Debian package that scripts/setup installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# The desktop reads X11 key presses that an input method keeps from SDL.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
# Debian builds cpp-httplib as a library with its own compile flags; the stand-in service and the tests'
# loopback servers use it.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(Java QUIET COMPONENTS Development)
find_package(JNI QUIET)
# Without JAVA_HOME, FindJNI misses Debian's JDK; it lies two levels above javac. Found here, before any
# target is made, so the engine and the game see jni.h from the first configure on.
if(NOT JNI_FOUND AND Java_JAVAC_EXECUTABLE)
    get_filename_component(_javac ${Java_JAVAC_EXECUTABLE} REALPATH)
    get_filename_component(JAVA_HOME ${_javac} DIRECTORY)
    get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
    find_package(JNI QUIET)
endif()
include(GoogleTest)
