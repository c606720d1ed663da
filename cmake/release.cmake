# Which release this is, when it was made and by whom, from the newest changelog entry, as Debian's
# own tools read it.
function(zarn_changelog field variable)
    execute_process(COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/desktop/changelog -S${field}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()
zarn_changelog(Version version)
if(NOT version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "desktop/changelog: the newest entry is for version ${version}, not ${PROJECT_VERSION}")
endif()
zarn_changelog(Maintainer ZARN_MAINTAINER)
# The time stamp inside every package, unless the builder sets SOURCE_DATE_EPOCH: the same from a
# git checkout or an unpacked source archive.
zarn_changelog(Timestamp ZARN_RELEASE_EPOCH)
# CMake dates a time stamp by SOURCE_DATE_EPOCH where it is set.
set(builder_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ZARN_RELEASE_EPOCH})
string(TIMESTAMP ZARN_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${builder_epoch}")
