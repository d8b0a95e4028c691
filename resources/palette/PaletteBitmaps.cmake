# The palette bitmaps: drawn at build time by a host tool and compiled into
# dclqvhtml190 under :/dclqvhtml190/palette/<NAME>.bmp. Included from
# design/CMakeLists.txt, so that the generated files belong to that directory.

add_executable(qv_palette_bitmaps
    ${CMAKE_CURRENT_LIST_DIR}/DibWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaletteArt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaletteMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaletteShapes.cpp
)
qv_target_defaults(qv_palette_bitmaps)
target_link_libraries(qv_palette_bitmaps PRIVATE Qt6::Gui)

set(QV_PALETTE_NAMES
    TQVHTMLBUTTON TQVHTMLCHECKBOX TQVHTMLCHECKGROUP TQVHTMLCOMBOBOX TQVHTMLDBLABEL
    TQVHTMLDBVIEW TQVHTMLGROUPBOX TQVHTMLHEADERCONTROL TQVHTMLLABEL TQVHTMLLISTBOX
    TQVHTMLPANEL TQVHTMLRADIOBUTTON TQVHTMLRADIOGROUP TQVHTMLSTORAGE TQVHTMLVIEW)
set(QV_PALETTE_DIR ${CMAKE_CURRENT_BINARY_DIR}/palette)
set(QV_PALETTE_FILES)
foreach(Name IN LISTS QV_PALETTE_NAMES)
    foreach(Suffix "" 16 32)
        list(APPEND QV_PALETTE_FILES ${QV_PALETTE_DIR}/${Name}${Suffix}.bmp)
    endforeach()
endforeach()

add_custom_command(
    OUTPUT ${QV_PALETTE_FILES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:qv_palette_bitmaps> ${QV_PALETTE_DIR}
    DEPENDS qv_palette_bitmaps
    COMMENT "Drawing the palette bitmaps"
    VERBATIM)

qt_add_resources(dclqvhtml190 "palette_bitmaps"
    PREFIX "/dclqvhtml190/palette"
    BASE ${QV_PALETTE_DIR}
    FILES ${QV_PALETTE_FILES}
)
