# Installs the build into a fresh prefix and checks that the program, its menu entry and its
# scalable icon are where desktops look for them, and that the entry names them.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE Result OUTPUT_VARIABLE Output ERROR_VARIABLE Output)
if(NOT Result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${Output}")
endif()

foreach(File bin/ulvmimo share/applications/ulvmimo.desktop
             share/icons/hicolor/scalable/apps/ulvmimo.svg)
    if(NOT EXISTS "${PREFIX}/${File}")
        message(FATAL_ERROR "not installed: ${File}\n${Output}")
    endif()
endforeach()
execute_process(COMMAND test -x "${PREFIX}/bin/ulvmimo" RESULT_VARIABLE NotExecutable)
if(NOT NotExecutable EQUAL 0)
    message(FATAL_ERROR "bin/ulvmimo is not executable")
endif()

file(READ "${PREFIX}/share/applications/ulvmimo.desktop" Entry)
foreach(Line "[Desktop Entry]\n" "\nType=Application\n" "\nName=UlvMimo\n" "\nExec=ulvmimo\n"
             "\nIcon=ulvmimo\n")
    string(FIND "${Entry}" "${Line}" At)
    if(At EQUAL -1)
        message(FATAL_ERROR "the menu entry lacks \"${Line}\"")
    endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/ulvmimo.svg" Icon)
if(NOT Icon MATCHES "<svg[^>]*viewBox=")
    message(FATAL_ERROR "the icon is no scalable SVG picture")
endif()

find_program(Validate desktop-file-validate)
if(Validate)
    execute_process(COMMAND ${Validate} "${PREFIX}/share/applications/ulvmimo.desktop"
                    RESULT_VARIABLE Result OUTPUT_VARIABLE Output ERROR_VARIABLE Output)
    if(NOT Result EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate:\n${Output}")
    endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
