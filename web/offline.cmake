# Writes the service worker for the files a player needs, with a name for their copy that
# changes whenever any of them does.
#   cmake -DTEMPLATE=FILE -DOUTPUT=FILE [-DSTART=./] -DFILES=FILE|FILE|... -P offline.cmake
# START is the folder's own address, where a page answers it.
cmake_minimum_required(VERSION 3.25)
set(digests)
set(names)
if(START)
    set(names "'${START}'")
endif()
string(REPLACE "|" ";" files "${FILES}")
foreach(file ${files})
    get_filename_component(name ${file} NAME)
    file(SHA256 ${file} digest)
    string(APPEND digests "${name} ${digest}\n")
    list(APPEND names "'${name}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 ZARN_BUILD)
list(JOIN names ", " ZARN_OFFLINE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
