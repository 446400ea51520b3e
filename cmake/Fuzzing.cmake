# libFuzzer targets, built in the fuzz configuration (preset "fuzz", clang,
# W16_FUZZ=ON). There every library is built with coverage and the address
# and undefined-behaviour sanitizers (-fsanitize=fuzzer-no-link,...), so the
# fuzzer sees and checks the code under test, not only its harness.
option(W16_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(W16_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "W16_FUZZ needs clang (the fuzz preset sets it)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Builds every fuzz target: cmake --build --preset fuzz --target fuzz_targets
    add_custom_target(fuzz_targets)
endif()

# w16_add_fuzz_target(NAME SOURCES a.cpp LIBS x y [SEEDS file-or-dir...] [DEPENDS target...]
#                     [DEFINITIONS NAME=value...])
# A fuzz target whose LLVMFuzzerTestOneInput is in SOURCES. It lands in
# <build>/fuzz/NAME, its seed inputs (files, or every file of a folder; they
# may be files other targets make, named in DEPENDS) in <build>/fuzz/NAME.seeds/.
# .ci/run runs every target found there. Nothing is built without W16_FUZZ.
function(w16_add_fuzz_target name)
    if(NOT W16_FUZZ)
        return()
    endif()
    cmake_parse_arguments(F "" "" "SOURCES;LIBS;SEEDS;DEPENDS;DEFINITIONS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_compile_definitions(${name} PRIVATE ${F_DEFINITIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
                                             BUILD_RPATH ${CMAKE_BINARY_DIR}/bin)
    set(seeds ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
        VERBATIM)
    foreach(seed IN LISTS F_SEEDS)
        if(IS_DIRECTORY ${seed})
            add_custom_command(TARGET ${name} POST_BUILD
                COMMAND ${CMAKE_COMMAND} -E copy_directory ${seed} ${seeds} VERBATIM)
        else()
            add_custom_command(TARGET ${name} POST_BUILD
                COMMAND ${CMAKE_COMMAND} -E copy ${seed} ${seeds} VERBATIM)
        endif()
    endforeach()
    if(F_DEPENDS)
        add_dependencies(${name} ${F_DEPENDS})
    endif()
    add_dependencies(fuzz_targets ${name})
endfunction()
