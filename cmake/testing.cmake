# quillet_add_gtest(NAME SOURCES... [LIBS libs...])
# A GoogleTest program run under Wine by CTest, one CTest test per program,
# in a prefix of its own (tests/wine-run.sh). It links the test support
# library (tests/support: throwaway folders and registry keys).
function(quillet_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock test_support ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS unit)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QUILLET_TEST=${name}")
endfunction()

# quillet_add_e2e(NAME SCRIPT)
# An end-to-end test: a Python script that drives the real programs in
# prefixes of its own (tests/e2e/harness.py).
# Debian's Python: it has the packages the tests use (pyftpdlib).
find_program(QUILLET_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
function(quillet_add_e2e name script)
    add_test(NAME ${name} COMMAND ${QUILLET_PYTHON} ${script})
    set_tests_properties(${name} PROPERTIES LABELS e2e)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
        "QUILLET_TEST=${name}" "QUILLET_BUILD_DIR=${QUILLET_BUILD_DIR}" "QUILLET_ARCH=${QUILLET_ARCH}"
        "QUILLET_BIN=${CMAKE_BINARY_DIR}/bin" "QUILLET_SOURCE=${CMAKE_SOURCE_DIR}"
        "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e")
endfunction()
