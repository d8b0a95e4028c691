# Runs qvhtml on one input and compares its standard output with a reference
# file byte for byte.
#   cmake -DQVHTML=... -DCOMMAND="tokens" -DINPUT=... -DREFERENCE=... -DACTUAL=... -P check-reference.cmake
# The input is named relative to its folder, as the page title shows the name.
separate_arguments(COMMAND_ARGS UNIX_COMMAND "${COMMAND}")
get_filename_component(InputDir "${INPUT}" DIRECTORY)
get_filename_component(InputName "${INPUT}" NAME)
execute_process(COMMAND "${QVHTML}" ${COMMAND_ARGS} "${InputName}"
    WORKING_DIRECTORY "${InputDir}"
    OUTPUT_VARIABLE Actual
    ERROR_VARIABLE Errors
    RESULT_VARIABLE Status)
if(NOT Status EQUAL 0)
    message(FATAL_ERROR "qvhtml ${COMMAND} ${INPUT} failed (${Status}): ${Errors}")
endif()
file(READ "${REFERENCE}" Expected)
if(NOT Actual STREQUAL Expected)
    file(WRITE "${ACTUAL}" "${Actual}")
    message(FATAL_ERROR "qvhtml ${COMMAND} ${INPUT} differs from ${REFERENCE}; "
        "the output is in ${ACTUAL}. If the change is intended, run "
        "tests/design/highlighter/update-references.sh.")
endif()
