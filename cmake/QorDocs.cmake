# The API reference: `cmake --build <build> --target docs` writes HTML from the public headers to
# <build>/docs/html/index.html. The front page is the README's section on using the library. Any
# Doxygen warning (a broken reference, a malformed comment) fails the target.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
    return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QOR_DOCS_DIR ${PROJECT_BINARY_DIR}/docs)
set(QOR_DOCS_MAINPAGE ${QOR_DOCS_DIR}/mainpage.md)
# Doxygen reads copies of the headers whose // comments are turned into documentation.
set(QOR_DOCS_HEADERS ${QOR_DOCS_DIR}/headers)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${QOR_DOCS_DIR}/Doxyfile @ONLY)

add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md -DOUTPUT=${QOR_DOCS_MAINPAGE}
            -P ${PROJECT_SOURCE_DIR}/cmake/QorDocsMainPage.cmake
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${QOR_DOCS_DIR}/html ${QOR_DOCS_HEADERS}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/doxygen_filter.py
            --out ${QOR_DOCS_HEADERS} ${QOR_PUBLIC_HEADERS}
    COMMAND Doxygen::doxygen ${QOR_DOCS_DIR}/Doxyfile
    WORKING_DIRECTORY ${QOR_DOCS_DIR}
    COMMENT "API reference in ${QOR_DOCS_DIR}/html"
    VERBATIM)
