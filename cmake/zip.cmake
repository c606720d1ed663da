# Packs a zip at build time, the same to the byte wherever it is built: its files in
# one order, readable by all and executable where their source is, dated from SOURCE_DATE_EPOCH
# or else the release.
#   cmake -DCONTENTS=FILE -DFOLDER=NAME -DZIP=FILE -DRELEASE_EPOCH=SECONDS -P zip.cmake
# CONTENTS has a line "SOURCE=PATH_IN_ZIP" for each file.
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    set(epoch ${RELEASE_EPOCH})
endif()

set(stage ${ZIP}.stage)
file(REMOVE_RECURSE ${stage})
file(STRINGS ${CONTENTS} lines)
set(entries)
foreach(line ${lines})
    string(FIND "${line}" "=" split REVERSE)
    string(SUBSTRING "${line}" 0 ${split} from)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${line}" ${split} -1 to)
    get_filename_component(folder ${stage}/${FOLDER}/${to} DIRECTORY)
    get_filename_component(name ${to} NAME)
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND test -x ${from} RESULT_VARIABLE not_executable)
    if(NOT not_executable)
        list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    endif()
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${from} ${folder}/${name} ONLY_IF_DIFFERENT)
    file(CHMOD ${folder}/${name} PERMISSIONS ${mode})
    list(APPEND entries ${FOLDER}/${to})
endforeach()
list(SORT entries)
string(JOIN "\n" listing ${entries})
file(WRITE ${stage}/entries.txt "${listing}\n")

execute_process(COMMAND touch -d @${epoch} ${entries} WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
# Zip dates are local times: packing in UTC keeps them from following the builder's time zone.
# No extra fields, which would carry the owner and the access times.
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${ZIP} -@
    INPUT_FILE ${stage}/entries.txt WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${stage})
