# quillet_add_gtest(NAME SOURCES... [LIBS libs...])
# A GoogleTest program run under Wine by CTest, one CTest test per program.
function(quillet_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS unit)
endfunction()

# quillet_add_e2e(NAME SCRIPT [DEPENDS targets...])
# An end-to-end test: a Python script that drives the real programs in the prefix.
# Debian's Python: it has the packages the tests use (pyftpdlib).
find_program(QUILLET_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
function(quillet_add_e2e name script)
    add_test(NAME ${name} COMMAND ${QUILLET_PYTHON} ${script})
    set_tests_properties(${name} PROPERTIES LABELS e2e
        ENVIRONMENT "QUILLET_BUILD_DIR=${QUILLET_BUILD_DIR};QUILLET_ARCH=${QUILLET_ARCH};QUILLET_BIN=${CMAKE_BINARY_DIR}/bin;QUILLET_SOURCE=${CMAKE_SOURCE_DIR};PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e")
endfunction()
