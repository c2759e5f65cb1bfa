# Compile options shared by every target of the project.
add_library(qor_options INTERFACE)
add_library(Qor::options ALIAS qor_options)
target_compile_features(qor_options INTERFACE cxx_std_20)
target_compile_options(qor_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra>
    # Extended arithmetic relies on IEEE semantics and the status flags.
    $<$<CXX_COMPILER_ID:GNU,Clang>:-fno-fast-math>)
target_compile_definitions(qor_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_KEYWORDS)

if(QOR_SANITIZE)
    set(_qor_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                 -fno-omit-frame-pointer)
    target_compile_options(qor_options INTERFACE ${_qor_san})
    target_link_options(qor_options INTERFACE ${_qor_san})
endif()
