# Installs the build into a fresh prefix, builds examples/ against that copy as an outside project
# (find_package(Qor) through CMAKE_PREFIX_PATH, never the build tree) and runs the examples'
# tests in that build; any failing step fails the test.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DSOURCE_DIR=<examples> -DBINARY_DIR=<folder>
#         -DGENERATOR=<generator> -P RunInstalledExamples.cmake
file(REMOVE_RECURSE ${PREFIX} ${BINARY_DIR})

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE Result OUTPUT_VARIABLE Output
                    ERROR_VARIABLE Output)
    if(NOT Result EQUAL 0)
        message(FATAL_ERROR "installed examples: ${step} failed (${Result}):\n${Output}")
    endif()
    set(Output "${Output}" PARENT_SCOPE)
endfunction()

run(install ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
# qor-eval is installed with the program.
run(installed-qor-eval ${PREFIX}/bin/qor-eval 2+3*4)
if(NOT Output STREQUAL "14\n")
    message(FATAL_ERROR "the installed qor-eval printed \"${Output}\" for 2+3*4")
endif()

run(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_BUILD_TYPE=Release)
file(STRINGS ${BINARY_DIR}/CMakeCache.txt QorDir REGEX "^Qor_DIR:")
if(NOT QorDir MATCHES "=${PREFIX}/")
    message(FATAL_ERROR "the examples did not find the installed library: ${QorDir}")
endif()
run(build ${CMAKE_COMMAND} --build ${BINARY_DIR})
run(test ${CMAKE_CTEST_COMMAND} --test-dir ${BINARY_DIR} --output-on-failure)
message(STATUS "${Output}")
file(REMOVE_RECURSE ${PREFIX} ${BINARY_DIR})
