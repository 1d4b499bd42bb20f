# Runs a JVM test with JNI checking on; fails on a non-zero exit or on any JNI warning.
# Variables: JAVA, HOST_JAR, TEST_JAR, TEST_CLASS, LIBRARY, and optionally RESOURCES (passed after LIBRARY) and
# SERVICE_URL (where the game looks for its service).
if(DEFINED SERVICE_URL)
    set(ENV{MORVANLIT_SERVICE_URL} ${SERVICE_URL})
endif()
# The JVM names files in the locale's encoding; the tests use Hangul and 4-byte characters in paths.
set(ENV{LC_ALL} C.UTF-8)
execute_process(
    COMMAND ${JAVA} -Xcheck:jni -cp ${TEST_JAR} net.morvanlit.host.BridgeTestLauncher ${HOST_JAR} ${TEST_JAR}
            ${TEST_CLASS} ${LIBRARY} ${RESOURCES}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
message("${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the JVM test ${TEST_CLASS} failed (${status})")
endif()
string(REGEX MATCH "WARNING[^\n]*" warning "${out}${err}")
if(warning)
    message(FATAL_ERROR "JNI checking reported: ${warning}")
endif()
