# Configures, builds and runs the consumer project and the README's example; any failing step
# fails the test. The example keeps its settings file in a data folder of the test's own.
set(DataHome ${BINARY_DIR}/data)
foreach(step IN ITEMS configure build run example)
    if(step STREQUAL "configure")
        set(cmd ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
                -DQOR_ROOT=${QOR_ROOT} -DCMAKE_BUILD_TYPE=Release
                # Flags of the consumer's own, which the library is built with too: its
                # floating-point fault checks must hold at -O3.
                "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG")
    elseif(step STREQUAL "build")
        set(cmd ${CMAKE_COMMAND} --build ${BINARY_DIR})
    elseif(step STREQUAL "run")
        set(cmd ${BINARY_DIR}/consumer)
    else()
        file(REMOVE_RECURSE ${DataHome})
        file(MAKE_DIRECTORY ${DataHome})
        set(cmd ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${DataHome} ${BINARY_DIR}/readme_example)
    endif()
    execute_process(COMMAND ${cmd} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "consumer project: ${step} failed (${rc})")
    endif()
endforeach()
