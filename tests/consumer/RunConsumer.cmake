# Configures, builds and runs the consumer project; any failing step fails the test.
foreach(step IN ITEMS configure build run)
    if(step STREQUAL "configure")
        set(cmd ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
                -DQOR_ROOT=${QOR_ROOT} -DCMAKE_BUILD_TYPE=Release
                # Flags of the consumer's own, which the library is built with too: its
                # floating-point fault checks must hold at -O3.
                "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG")
    elseif(step STREQUAL "build")
        set(cmd ${CMAKE_COMMAND} --build ${BINARY_DIR})
    else()
        set(cmd ${BINARY_DIR}/consumer)
    endif()
    execute_process(COMMAND ${cmd} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "consumer project: ${step} failed (${rc})")
    endif()
endforeach()
