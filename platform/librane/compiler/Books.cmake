# bookc_add_books(<target> OUT_DIR <dir> SOURCES <src>... [DEPENDS <file>...]
#                 [WORKING_DIRECTORY <dir>])
# Compiles each book source NAME.src into <dir>/NAME.BOO (upper case) with
# bookc at build time, under a custom target <target>.
function(bookc_add_books target)
    cmake_parse_arguments(B "" "OUT_DIR;WORKING_DIRECTORY" "SOURCES;DEPENDS" ${ARGN})
    if(NOT B_WORKING_DIRECTORY)
        set(B_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    set(books)
    foreach(source IN LISTS B_SOURCES)
        get_filename_component(name ${source} NAME_WE)
        string(TOUPPER ${name} upper)
        set(book ${B_OUT_DIR}/${upper}.BOO)
        add_custom_command(OUTPUT ${book}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${B_OUT_DIR}
            COMMAND bookc -o ${book} ${source}
            WORKING_DIRECTORY ${B_WORKING_DIRECTORY}
            DEPENDS bookc ${source} ${B_DEPENDS}
            COMMENT "Compiling book ${upper}.BOO")
        list(APPEND books ${book})
    endforeach()
    add_custom_target(${target} DEPENDS ${books})
endfunction()
