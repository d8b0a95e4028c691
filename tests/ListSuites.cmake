# Runs after a test executable is built: asks it for its GoogleTest suites and
# writes OUTPUT, a CTest script with one test per suite, named PREFIX.Suite,
# that runs the suite's cases in one process. QV_SUITE_TESTS names them all.
#   cmake -DEXECUTABLE=... -DPREFIX=... -DOUTPUT=... -P ListSuites.cmake
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests
    OUTPUT_VARIABLE Listing ERROR_VARIABLE Errors RESULT_VARIABLE Result TIMEOUT 60)
if(NOT Result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} did not list its tests (${Result}):\n${Listing}${Errors}")
endif()

# A suite's line is its name and a dot, perhaps followed by a comment on its
# type parameter; the lines of its cases are indented. A ';' in a printed
# parameter would split a line, so it goes first.
string(REPLACE ";" "," Listing "${Listing}")
string(REPLACE "\n" ";" Lines "${Listing}")
set(Script "set(QV_SUITE_TESTS)\n")
foreach(Line IN LISTS Lines)
    if(Line MATCHES "^([^ ]+)\\.(  #.*)?$")
        set(Test "[==[${PREFIX}.${CMAKE_MATCH_1}]==]")
        string(APPEND Script
            "add_test(${Test} [==[${EXECUTABLE}]==] [==[--gtest_filter=${CMAKE_MATCH_1}.*]==])\n"
            "list(APPEND QV_SUITE_TESTS ${Test})\n")
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${Script}")
