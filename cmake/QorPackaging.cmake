# The Debian packages: `cpack -G DEB` makes one package per install component.
#   libqor9     the shared libraries (QorRuntime), libqor_<layer>.so.9*
#   libqor-dev  headers, CMake package and .so links (QorDevelopment), needs libqor9 of its version
#   ulvmimo     the program and qor-eval with their menu entry, icon, metainfo and manual pages
# The library packages come from a shared build configured for /usr (scripts/test.sh builds one,
# build/package); a static build makes the program's package alone, as it always did.
# dpkg-shlibdeps finds the packages' dependencies from the binaries.
if(NOT QOR_BUILD_APP)
    return()
endif()

include(GNUInstallDirs)
set(QOR_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QOR_PACKAGE_RELEASE 1 CACHE STRING "Debian revision of the packages")
set(QorPackageBuilt ${PROJECT_BINARY_DIR}/packaging)

# The release: the version is the project's; its date is the one of the changelog's newest
# entry, whose version must be this one, so that nothing else names either.
file(STRINGS ${QOR_PACKAGE_DIR}/changelog.Debian QorChangelogTop LIMIT_COUNT 1)
set(QOR_PACKAGE_VERSION ${PROJECT_VERSION}-${QOR_PACKAGE_RELEASE})
if(NOT QorChangelogTop MATCHES "^ulvmimo \\(([^)]+)\\) ")
    message(FATAL_ERROR "packaging/changelog.Debian does not begin with an entry of ulvmimo")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL QOR_PACKAGE_VERSION)
    message(FATAL_ERROR "The newest entry of packaging/changelog.Debian is ${CMAKE_MATCH_1}; "
        "the packages are ${QOR_PACKAGE_VERSION}. Add an entry for this version.")
endif()
file(STRINGS ${QOR_PACKAGE_DIR}/changelog.Debian QorChangelogDate
    REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ " LIMIT_COUNT 1)
if(NOT QorChangelogDate MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "packaging/changelog.Debian: no date in its newest entry")
endif()
set(QorDay ${CMAKE_MATCH_1})
set(QOR_RELEASE_YEAR ${CMAKE_MATCH_3})
set(QorMonths Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(QorMonthNames January February March April May June July August September October November
    December)
list(FIND QorMonths ${CMAKE_MATCH_2} QorMonth)
list(GET QorMonthNames ${QorMonth} QOR_RELEASE_MONTH_NAME)
math(EXPR QorMonth "${QorMonth} + 1")
string(LENGTH "${QorDay}" QorDayLength)
if(QorDayLength EQUAL 1)
    set(QorDay 0${QorDay})
endif()
if(QorMonth LESS 10)
    set(QorMonth 0${QorMonth})
endif()
set(QOR_RELEASE_DATE ${QOR_RELEASE_YEAR}-${QorMonth}-${QorDay})

# Debian wants the changelog and the manual pages compressed at the highest level, without a
# time stamp, so that the package is the same whenever it is built.
find_program(QOR_GZIP gzip REQUIRED)
set(QorPackageDocs)
foreach(Page ulvmimo.1 qor-eval.1)
    configure_file(${QOR_PACKAGE_DIR}/${Page}.in ${QorPackageBuilt}/${Page} @ONLY)
endforeach()
foreach(Source ${QOR_PACKAGE_DIR}/changelog.Debian ${QorPackageBuilt}/ulvmimo.1
               ${QorPackageBuilt}/qor-eval.1)
    get_filename_component(Name ${Source} NAME)
    add_custom_command(OUTPUT ${QorPackageBuilt}/${Name}.gz
        COMMAND ${QOR_GZIP} -9nc ${Source} > ${QorPackageBuilt}/${Name}.gz
        DEPENDS ${Source} VERBATIM)
    list(APPEND QorPackageDocs ${QorPackageBuilt}/${Name}.gz)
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
install(FILES ${QorPackageBuilt}/ulvmimo.1.gz ${QorPackageBuilt}/qor-eval.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ulvmimo)

# The packages and their install components. Every package carries the licence and the
# changelog in its own documentation folder, as Debian asks.
set(QorPackages ulvmimo)
if(BUILD_SHARED_LIBS AND QOR_INSTALL)
    list(PREPEND QorPackages QorRuntime QorDevelopment)
endif()
set(QorPackageName_ulvmimo ulvmimo)
set(QorPackageName_QorRuntime libqor${PROJECT_VERSION_MAJOR})
set(QorPackageName_QorDevelopment libqor-dev)
# lintian's overrides: those of every package, and the library's own.
file(READ ${QOR_PACKAGE_DIR}/lintian/all QorOverrides)
file(READ ${QOR_PACKAGE_DIR}/lintian/runtime QorRuntimeOverrides)
set(QorOverrides_QorRuntime "${QorOverrides}\n${QorRuntimeOverrides}")
foreach(Component IN LISTS QorPackages)
    set(Package ${QorPackageName_${Component}})
    install(FILES ${QOR_PACKAGE_DIR}/copyright ${QorPackageBuilt}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${Package} COMPONENT ${Component})
    if(DEFINED QorOverrides_${Component})
        file(WRITE ${QorPackageBuilt}/lintian/${Package} "${QorOverrides_${Component}}")
    else()
        file(WRITE ${QorPackageBuilt}/lintian/${Package} "${QorOverrides}")
    endif()
    install(FILES ${QorPackageBuilt}/lintian/${Package}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${Component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ulvmimo)
set(CPACK_PACKAGE_VENDOR "UlvMimo maintainers")
set(CPACK_PACKAGE_CONTACT "UlvMimo maintainers <maintainers@users.noreply.c-seed-1efa14d5.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${QorPackages})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QOR_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SOURCE ulvmimo)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the library in the build, where no package owns it: the dependency on
# libqor9 is written below, at this very version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS)
foreach(Layer foundation math formatting engine storage controls dialogs fontlists)
    if(TARGET qor_${Layer})
        get_target_property(Dir qor_${Layer} BINARY_DIR)
        list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${Dir})
    endif()
endforeach()
set(QorExactRuntime "${QorPackageName_QorRuntime} (= ${QOR_PACKAGE_VERSION})")

set(CPACK_DEBIAN_ULVMIMO_PACKAGE_NAME ulvmimo)
set(CPACK_DEBIAN_ULVMIMO_PACKAGE_SECTION math)
file(READ ${QOR_PACKAGE_DIR}/description.txt QorDescription)
string(STRIP "${QorDescription}" QorDescription)
# The first line is the synopsis; CPack indents the rest and marks empty lines.
set(CPACK_COMPONENT_ULVMIMO_DESCRIPTION
    "small desktop calculator with memory and precedence\n${QorDescription}")
# Most desktops run Wayland now; without Qt's plugin for it the program runs through XWayland.
set(CPACK_DEBIAN_ULVMIMO_PACKAGE_RECOMMENDS qt6-wayland)
if(BUILD_SHARED_LIBS)
    set(CPACK_DEBIAN_ULVMIMO_PACKAGE_DEPENDS ${QorExactRuntime})
endif()

set(CPACK_DEBIAN_QORRUNTIME_PACKAGE_NAME ${QorPackageName_QorRuntime})
set(CPACK_DEBIAN_QORRUNTIME_PACKAGE_SECTION libs)
set(QorLibraryAbout "Qor is the library the UlvMimo calculator is made of: a key-by-key
calculation engine, number formatting and parsing under regional settings,
INI settings storage, small Qt controls, and a standard and a scientific
calculator dialog, in fourteen languages.")
set(CPACK_COMPONENT_QORRUNTIME_DESCRIPTION "calculator component library for Qt 6
${QorLibraryAbout}

This package holds the shared libraries that programs built with Qor need.")
# Each library is named in the shlibs file, so that a program built against it depends on this
# package at the version it was built with or a later one of the same major version. (Only
# libqor9 holds shared libraries, so only it gets the file.)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The dynamic linker's cache is renewed by the trigger; the maintainer scripts do nothing, and
# stand in for CPack's own, which would call ldconfig themselves.
set(CPACK_DEBIAN_QORRUNTIME_PACKAGE_CONTROL_EXTRA
    ${QOR_PACKAGE_DIR}/libqor/triggers ${QOR_PACKAGE_DIR}/libqor/postinst
    ${QOR_PACKAGE_DIR}/libqor/postrm)
set(CPACK_DEBIAN_QORRUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian wants each shared library to name the C library it runs on, also the layers that call
# it only through libstdc++ and libm, which the linker would otherwise leave out. (Not in the
# sanitizer build, which is never packaged and whose runtime wants to come first.)
if(BUILD_SHARED_LIBS AND NOT QOR_SANITIZE)
    foreach(Layer foundation math formatting engine storage controls dialogs fontlists)
        if(TARGET qor_${Layer})
            target_link_options(qor_${Layer} PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
        endif()
    endforeach()
endif()

set(CPACK_DEBIAN_QORDEVELOPMENT_PACKAGE_NAME libqor-dev)
set(CPACK_DEBIAN_QORDEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_QORDEVELOPMENT_DESCRIPTION
    "calculator component library for Qt 6 - development files
${QorLibraryAbout}

This package holds the headers and the CMake package: find_package(Qor 9),
then link Qor::qor.")
# The CMake package finds Qt's own (Core, Widgets, PrintSupport) and needs a C++20 compiler.
set(CPACK_DEBIAN_QORDEVELOPMENT_PACKAGE_DEPENDS
    "${QorExactRuntime}, qt6-base-dev (>= 6.4), cmake (>= 3.25)")
set(CPACK_DEBIAN_QORDEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
include(CPack)
