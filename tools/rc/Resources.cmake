# w16_add_resources(<target> <file.rc>)
# Compiles the resource script with w16rc into a C++ source added to the
# target, so the program or shared library finds its resources through its
# instance handle (LoadString and the lookups of win/resources.h). The target
# must link win16. Includes are looked up beside the script, in the calling
# folder and in the target's include directories. Headers the script includes and the files it embeds are
# tracked: touching one recompiles the script. Add resources to the program
# or shared library itself: a static library's unreferenced object would be
# dropped by the linker.
function(w16_add_resources target rc_file)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        message(FATAL_ERROR "w16_add_resources(${target}): add resources to a program or shared library")
    endif()
    get_filename_component(script ${rc_file} ABSOLUTE)
    get_filename_component(stem ${rc_file} NAME_WE)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
    set(out ${out_dir}/${stem}_rc.cpp)
    file(MAKE_DIRECTORY ${out_dir})
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    add_custom_command(
        OUTPUT ${out}
        COMMAND w16rc -I ${CMAKE_CURRENT_SOURCE_DIR} "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                -d ${out}.d -o ${out} ${script}
        DEPENDS w16rc ${script}
        DEPFILE ${out}.d
        COMMENT "Compiling resources ${rc_file}"
        VERBATIM
        COMMAND_EXPAND_LISTS)
    target_sources(${target} PRIVATE ${out})
endfunction()
