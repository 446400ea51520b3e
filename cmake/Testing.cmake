# Test helpers: GoogleTest through CTest, Google Benchmark for the benchmarks.
find_package(GTest REQUIRED)
include(GoogleTest)
if(W16_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()

# w16_add_test(NAME SOURCES a.cpp b.cpp LIBS x y)
# One GoogleTest binary; each test case becomes a CTest test. Tests run in a
# fresh machine root of their own (the fixture sets W16_MACHINE). The binary
# itself, and the listing of its tests at build time, start through
# run_in_own_machine.sh with W16_MACHINE naming a new empty root, so what
# the libraries do as they load never reaches the user's default machine.
set(W16_TEST_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/run_in_own_machine.sh)
function(w16_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "sh;${W16_TEST_LAUNCHER}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# w16_add_benchmark(NAME [OWN_MACHINE] SOURCES a.cpp LIBS x y): built, never
# run by ctest. With OWN_MACHINE the benchmark is NAME_run and NAME a script
# that starts it through run_in_own_machine.sh, for a benchmark of a library
# that joins the desktop as soon as it is loaded (the kit): a root chosen
# inside the benchmark would come too late.
function(w16_add_benchmark name)
    if(NOT W16_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(B "OWN_MACHINE" "" "SOURCES;LIBS" ${ARGN})
    set(binary ${name})
    if(B_OWN_MACHINE)
        set(binary ${name}_run)
        set(script ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
        file(WRITE ${script} "#!/bin/sh\nexec sh '${W16_TEST_LAUNCHER}' \"$(dirname \"$0\")/${binary}\" \"$@\"\n")
        file(CHMOD ${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                         WORLD_READ WORLD_EXECUTE)
    endif()
    add_executable(${binary} ${B_SOURCES})
    target_link_libraries(${binary} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
