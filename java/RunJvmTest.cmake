# Runs the JVM bridge test with JNI checking on; fails on a non-zero exit or on any JNI warning.
# Variables: JAVA, HOST_JAR, TEST_JAR, LIBRARY.
execute_process(
    COMMAND ${JAVA} -Xcheck:jni -cp ${TEST_JAR} net.morvanlit.host.BridgeTestLauncher ${HOST_JAR} ${TEST_JAR} ${LIBRARY}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
message("${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the JVM bridge test failed (${status})")
endif()
string(REGEX MATCH "WARNING[^\n]*" warning "${out}${err}")
if(warning)
    message(FATAL_ERROR "JNI checking reported: ${warning}")
endif()
