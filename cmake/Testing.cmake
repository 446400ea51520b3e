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

# w16_add_benchmark(NAME SOURCES a.cpp LIBS x y): built, never run by ctest.
function(w16_add_benchmark name)
    if(NOT W16_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
