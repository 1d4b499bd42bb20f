# Finds the JDK's JNI headers for java/ and for the library a Java host loads (app/android, read before java/).
# Without JAVA_HOME in the environment FindJNI misses Debian's JDK; it lies two levels above javac.
if(NOT JNI_FOUND AND Java_JAVAC_EXECUTABLE)
    get_filename_component(_javac ${Java_JAVAC_EXECUTABLE} REALPATH)
    get_filename_component(JAVA_HOME ${_javac} DIRECTORY)
    get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
    find_package(JNI QUIET)
endif()
