# Reference outputs of qvhtml for the fixtures in input/: the runs of every
# fixture (<name>.ref), and the coloured forms of those listed in Highlighted.
set(Highlighted caption)

function(qv_add_reference_test name command input reference)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND}
            -DQVHTML=$<TARGET_FILE:qvhtml>
            "-DCOMMAND=${command}"
            -DINPUT=${input}
            -DREFERENCE=${reference}
            -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/${name}.actual
            -P ${CMAKE_CURRENT_LIST_DIR}/check-reference.cmake)
endfunction()

file(GLOB Inputs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/input/*.html)
foreach(Input ${Inputs})
    get_filename_component(Name ${Input} NAME_WE)
    set(Reference ${CMAKE_CURRENT_LIST_DIR}/reference/${Name})
    qv_add_reference_test(tokens.${Name} "tokens" ${Input} ${Reference}.ref)
    if(Name IN_LIST Highlighted)
        qv_add_reference_test(highlight.${Name} "highlight --color=always" ${Input}
            ${Reference}.ansi.ref)
        qv_add_reference_test(highlight-html.${Name} "highlight --html" ${Input}
            ${Reference}.page.ref)
    endif()
endforeach()

# Standard input, colour only for a terminal, and an unreadable file (named on
# standard error, status 2).
add_test(NAME tokens.stdin
    COMMAND sh -c "printf '<b>x' | \"$1\" tokens -" sh $<TARGET_FILE:qvhtml>)
set_tests_properties(tokens.stdin PROPERTIES
    PASS_REGULAR_EXPRESSION "^0 3 tTagEnded\n3 1 tOther\n4 0 tEOf\n$")
add_test(NAME highlight.plain-to-pipe
    COMMAND sh -c "\"$1\" highlight \"$2\" | cmp - \"$2\""
        sh $<TARGET_FILE:qvhtml> ${CMAKE_CURRENT_LIST_DIR}/input/caption.html)
foreach(Command tokens highlight)
    add_test(NAME ${Command}.unreadable
        COMMAND sh -c "\"$1\" ${Command} /nonexistent/page.htm; test $? -eq 2"
            sh $<TARGET_FILE:qvhtml>)
    add_test(NAME ${Command}.unreadable.message
        COMMAND $<TARGET_FILE:qvhtml> ${Command} /nonexistent/page.htm)
    set_tests_properties(${Command}.unreadable.message PROPERTIES
        PASS_REGULAR_EXPRESSION "'/nonexistent/page.htm': No such file")
endforeach()
