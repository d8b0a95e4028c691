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
