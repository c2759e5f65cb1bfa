# The Debian package of the program: `cpack -G DEB` in a release build makes
# ulvmimo_<version>-<release>_<arch>.deb from the install rules of the "ulvmimo" component only
# (the statically linked program, its menu entry, icon, AppStream metainfo, manual page and
# Debian documents); dpkg-shlibdeps finds its dependencies from the binary.
if(NOT QOR_BUILD_APP)
    return()
endif()

include(GNUInstallDirs)
set(QOR_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QOR_PACKAGE_RELEASE 1 CACHE STRING "Debian revision of the ulvmimo package")

# Debian wants the changelog and the manual page compressed at the highest level, without a
# time stamp, so that the package is the same whenever it is built.
find_program(QOR_GZIP gzip REQUIRED)
set(QorPackageBuilt ${PROJECT_BINARY_DIR}/packaging)
foreach(Source changelog.Debian ulvmimo.1)
    add_custom_command(OUTPUT ${QorPackageBuilt}/${Source}.gz
        COMMAND ${QOR_GZIP} -9nc ${QOR_PACKAGE_DIR}/${Source} > ${QorPackageBuilt}/${Source}.gz
        DEPENDS ${QOR_PACKAGE_DIR}/${Source} VERBATIM)
    list(APPEND QorPackageDocs ${QorPackageBuilt}/${Source}.gz)
endforeach()
add_custom_target(ulvmimo_package_docs ALL DEPENDS ${QorPackageDocs})

# The screenshot software centres show: a public web address when one is given, else the picture
# the package installs, as a file relative to the metainfo file.
set(QOR_SCREENSHOT_URL "" CACHE STRING
    "Public https address of the screenshot in the AppStream metainfo (empty: the installed file)")
if(QOR_SCREENSHOT_URL)
    set(QOR_METAINFO_SCREENSHOT ${QOR_SCREENSHOT_URL})
else()
    set(QOR_METAINFO_SCREENSHOT ../ulvmimo/screenshots/standard-small.png)
endif()
configure_file(${QOR_PACKAGE_DIR}/ulvmimo.metainfo.xml.in ${QorPackageBuilt}/ulvmimo.metainfo.xml
    @ONLY)
install(FILES ${QorPackageBuilt}/ulvmimo.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ulvmimo)
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshots/standard-small-en-100.png
    RENAME standard-small.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/ulvmimo/screenshots COMPONENT ulvmimo)
install(FILES ${QorPackageBuilt}/ulvmimo.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ulvmimo)
install(FILES ${QOR_PACKAGE_DIR}/copyright ${QorPackageBuilt}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ulvmimo COMPONENT ulvmimo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ulvmimo)
set(CPACK_PACKAGE_VENDOR "UlvMimo maintainers")
set(CPACK_PACKAGE_CONTACT "UlvMimo maintainers <maintainers@users.noreply.c-seed-1efa14d5.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop calculator with memory and precedence")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only the program's component: the library's headers and CMake files stay out of it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ulvmimo;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QOR_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
file(READ ${QOR_PACKAGE_DIR}/description.txt QorDescription)
string(STRIP "${QorDescription}" QorDescription)
# CPack puts the summary in front as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${QorDescription}")
include(CPack)
