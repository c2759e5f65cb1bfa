# Installs the build into a fresh prefix, then configures, builds and runs the consumer project
# against that copy with find_package(Qor); any failing step fails the test.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DSOURCE_DIR=<this folder> -DBINARY_DIR=<folder>
#         -DGENERATOR=<generator> -DLIBDIR=<lib folder in the prefix> [-DSHARED=ON] [-DFLAGS=<extra compiler and linker flags>]
#         [-DDESIGNER_PLUGIN=1]
#         -P RunInstalledConsumer.cmake
file(REMOVE_RECURSE ${PREFIX} ${BINARY_DIR})

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE Result OUTPUT_VARIABLE Output
                    ERROR_VARIABLE Output)
    if(NOT Result EQUAL 0)
        message(FATAL_ERROR "installed consumer: ${step} failed (${Result}):\n${Output}")
    endif()
    set(Output "${Output}" PARENT_SCOPE)
endfunction()

run(install ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
foreach(File include/qor/Qor.Calculator.Engine.h ${LIBDIR}/cmake/Qor/QorConfig.cmake
             ${LIBDIR}/cmake/Qor/QorConfigVersion.cmake ${LIBDIR}/cmake/Qor/QorTargets.cmake)
    if(NOT EXISTS ${PREFIX}/${File})
        message(FATAL_ERROR "not installed: ${File}")
    endif()
endforeach()
if(EXISTS ${PREFIX}/include/qor/Qor.Formatters.Conversion.Internal.h)
    message(FATAL_ERROR "an internal header was installed")
endif()

# Flags of the consumer's own (-O3): in the shared build they reach its code only, and the faults
# must still arrive as their exceptions from inside the library.
set(Configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG" "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(configure ${Configure} -B ${BINARY_DIR})
run(build ${CMAKE_COMMAND} --build ${BINARY_DIR})
run(run ${BINARY_DIR}/consumer)
message(STATUS "${Output}")
run(fontlists ${BINARY_DIR}/fontlists_consumer)
message(STATUS "${Output}")
run(form ${BINARY_DIR}/form_consumer)
message(STATUS "${Output}")

# The Designer plugin, when built, lands in Qt's plugin folder under the prefix.
if(DESIGNER_PLUGIN)
    file(GLOB_RECURSE Plugin ${PREFIX}/libqorwidgets.so)
    if(NOT Plugin MATCHES "/qt6/plugins/designer/libqorwidgets\\.so$")
        message(FATAL_ERROR "the Designer plugin was not installed into Qt's plugin folder: ${Plugin}")
    endif()
endif()

if(SHARED)
    # The program needs the libraries by their SONAME, which carries the major version, and
    # finds the installed copies.
    run(readelf readelf -d ${BINARY_DIR}/consumer)
    if(NOT Output MATCHES "\\[libqor_engine\\.so\\.9\\]")
        message(FATAL_ERROR "the consumer does not need libqor_engine.so.9:\n${Output}")
    endif()
    run(ldd ldd ${BINARY_DIR}/consumer)
    string(REGEX MATCH "libqor_engine\\.so\\.9 => [^ ]+" Found "${Output}")
    if(NOT Found MATCHES "=> ${PREFIX}/")
        message(FATAL_ERROR "the consumer does not load the installed library: ${Found}")
    endif()
endif()

# Same-major compatibility: another major version is not offered as this one.
foreach(Wanted 8 10)
    execute_process(COMMAND ${Configure} -DQOR_WANTED_VERSION=${Wanted} -B ${BINARY_DIR}-${Wanted}
                    RESULT_VARIABLE Result OUTPUT_QUIET ERROR_QUIET)
    if(Result EQUAL 0)
        message(FATAL_ERROR "find_package(Qor ${Wanted}) accepted version 9")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX} ${BINARY_DIR} ${BINARY_DIR}-8 ${BINARY_DIR}-10)
