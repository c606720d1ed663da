# Writes the service worker: the files it keeps as the offline copy besides the page, which is
# kept as the folder's own address, and a name for that copy that changes whenever any file of
# the site does.
#   cmake -DTEMPLATE=FILE -DOUTPUT=FILE -DFILES=FILE|FILE|... -DOTHERS=FILE|... -P offline.cmake
cmake_minimum_required(VERSION 3.25)
set(digests)
set(names "'./'")
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" others "${OTHERS}")
foreach(file ${files} ${others})
    get_filename_component(name ${file} NAME)
    file(SHA256 ${file} digest)
    string(APPEND digests "${name} ${digest}\n")
    if(file IN_LIST files)
        list(APPEND names "'${name}'")
    endif()
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 ZARN_BUILD)
list(JOIN names ", " ZARN_OFFLINE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
