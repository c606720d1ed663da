# What the Windows build needs to know of the static Qt it links, which scripts/static-qt built
# from Debian's source: where it is, which Debian source it came from, and what a program
# linking it passes on: Qt's licences and notices, and the program's complete sources.
#   ZARN_STATIC_QT            the Qt's prefix (Qt6_DIR is its lib/cmake/Qt6)
#   ZARN_QT_SOURCE_VERSION    the version of Debian's qt6-base source package it was built from
#   zarn_qt_notices(OUT FOLDER)        "FILE=FOLDER/NAME" for each of Qt's licences and notices
#   zarn_source_contents(OUT FOLDER)   "FILE=FOLDER/PATH" for each of the program's sources, FOLDER
#                                      "" for none
# as zarn_add_zip takes them.
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)

get_filename_component(ZARN_STATIC_QT ${Qt6_DIR}/../../.. ABSOLUTE)
file(GLOB qt_source_package ${ZARN_STATIC_QT}/qt6-base_*.dsc)
if(NOT qt_source_package MATCHES "qt6-base_([^/]+)\\.dsc$")
    message(FATAL_ERROR "No Debian source package of Qt in ${ZARN_STATIC_QT}: build that Qt with scripts/static-qt")
endif()
set(ZARN_QT_SOURCE_VERSION ${CMAKE_MATCH_1})

function(zarn_qt_notices out folder)
    set(contents)
    foreach(notice GPL-3.0-only.txt LGPL-3.0-only.txt THIRD-PARTY-NOTICES.txt)
        list(APPEND contents "${ZARN_STATIC_QT}/notices/${notice}=${folder}/${notice}")
    endforeach()
    set(${out} ${contents} PARENT_SCOPE)
endfunction()

function(zarn_source_contents out folder)
    set(contents)
    if(folder)
        string(APPEND folder /)
    endif()
    foreach(source ${ZARN_SOURCES})
        list(APPEND contents "${PROJECT_SOURCE_DIR}/${source}=${folder}${source}")
    endforeach()
    set(${out} ${contents} PARENT_SCOPE)
endfunction()
