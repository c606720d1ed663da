# The sources as they are here, for the packages that carry them to anyone who relinks the
# program: ZARN_SOURCES, relative to the top folder, and ZARN_SOURCE_FILES, their full paths.
execute_process(COMMAND git ls-files --cached --others --exclude-standard WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE listed RESULT_VARIABLE not_a_checkout ERROR_QUIET)
if(not_a_checkout)
    file(GLOB_RECURSE listed LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
    list(FILTER listed EXCLUDE REGEX "^(build|\\.git)/")
else()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.git/index)
    string(REGEX REPLACE "\n$" "" listed "${listed}")
    string(REPLACE "\n" ";" listed "${listed}")
endif()
set(ZARN_SOURCES)
set(ZARN_SOURCE_FILES)
foreach(source ${listed})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${source})  # not deleted while still in git's index
        list(APPEND ZARN_SOURCES ${source})
        list(APPEND ZARN_SOURCE_FILES ${PROJECT_SOURCE_DIR}/${source})
    endif()
endforeach()
