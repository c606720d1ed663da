# zarn_add_zip(ZIP FOLDER COMMENT CONTENTS "SOURCE=PATH_IN_ZIP"... [DEPENDS FILE...])
# Adds the rule that packs ZIP at build time with cmake/zip.cmake: every file under FOLDER, the
# same to the byte wherever it is built.
function(zarn_add_zip zip folder comment)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "CONTENTS;DEPENDS")
    get_filename_component(name ${zip} NAME)
    set(contents ${CMAKE_CURRENT_BINARY_DIR}/${name}.contents)
    file(GENERATE OUTPUT ${contents} CONTENT "$<JOIN:${arg_CONTENTS},\n>\n")
    add_custom_command(OUTPUT ${zip}
        COMMAND ${CMAKE_COMMAND} -DCONTENTS=${contents} -DFOLDER=${folder} -DZIP=${zip}
            -DRELEASE_EPOCH=${ZARN_RELEASE_EPOCH} -P ${PROJECT_SOURCE_DIR}/cmake/zip.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/zip.cmake ${contents} ${arg_DEPENDS}
        COMMENT "${comment}")
endfunction()
