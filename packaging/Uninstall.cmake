# Removes what cmake --install wrote, as listed in its manifest, and then the
# folders of our own that are left empty. Folders others share (bin, lib,
# share/applications) stay.
#   cmake -DMANIFEST=<build>/install_manifest.txt -P Uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist")
endif()
file(STRINGS "${MANIFEST}" Files)
set(Folders "")
foreach(File ${Files})
    if(EXISTS "${File}" OR IS_SYMLINK "${File}")
        message(STATUS "Removing ${File}")
        file(REMOVE "${File}")
    endif()
    get_filename_component(Folder "${File}" DIRECTORY)
    while(Folder MATCHES "/(qvhtml|QVHTMLWidgets|qvhtml-[a-z-]+|libqvhtmlwidgets[^/]*)(/|$)")
        list(APPEND Folders "${Folder}")
        get_filename_component(Folder "${Folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES Folders)
# Deepest first, so that a folder is empty once its own folders are gone.
list(SORT Folders ORDER DESCENDING)
foreach(Folder ${Folders})
    file(GLOB Left "${Folder}/*")
    if(IS_DIRECTORY "${Folder}" AND NOT Left)
        file(REMOVE_RECURSE "${Folder}")
    endif()
endforeach()
