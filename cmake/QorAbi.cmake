# The ABI promise of the shared libraries: any 9.x release runs the programs built against 9.0.
# abi/ holds the baseline, libabigail's description of each libqor_<layer>.so.<major> made from a
# shared build with debug information (scripts/update-abi-baseline.sh). The test
# AbiCompatibility compares this build with it and fails on anything that breaks those programs;
# additions pass. It exists in shared builds with debug information and without the sanitizers,
# whose instrumentation is no part of the ABI.
set(QOR_ABI_DIR ${PROJECT_SOURCE_DIR}/abi)
get_directory_property(QOR_ABI_LAYERS DIRECTORY ${PROJECT_SOURCE_DIR}/src DEFINITION QOR_LAYERS)

set(QorAbiLibraries)
foreach(Layer IN LISTS QOR_ABI_LAYERS)
    list(APPEND QorAbiLibraries $<TARGET_FILE:qor_${Layer}>)
endforeach()
# For scripts/update-abi-baseline.sh: the libraries of this build, one a line.
list(JOIN QorAbiLibraries "\n" QorLibraryLines)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/abi/libraries.txt CONTENT "${QorLibraryLines}\n")

string(TOUPPER "${CMAKE_BUILD_TYPE}" QorBuildType)
set(QorFlags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${QorBuildType}}")
find_program(QOR_ABIDIFF abidiff)
if(NOT BUILD_SHARED_LIBS OR QOR_SANITIZE OR NOT QorFlags MATCHES "(^| )-g")
    return()
endif()
if(NOT QOR_ABIDIFF)
    message(STATUS "abidiff not found (package abigail-tools): no ABI test")
    return()
endif()
enable_testing()
add_test(NAME AbiCompatibility
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/abi.sh check ${QOR_ABI_DIR} ${QorAbiLibraries})
set_tests_properties(AbiCompatibility PROPERTIES TIMEOUT 600)
