# Which release this is, when it was made and by whom, from the newest changelog entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/desktop/changelog changelog_lines REGEX "^(zarn \\(| -- )")
list(GET changelog_lines 0 heading)
list(GET changelog_lines 1 trailer)
if(NOT heading MATCHES "^zarn \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "desktop/changelog: the newest entry is not for version ${PROJECT_VERSION}: ${heading}")
endif()
if(NOT trailer MATCHES "^ -- (.+>)  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "desktop/changelog: no maintainer and date in: ${trailer}")
endif()
set(ZARN_MAINTAINER "${CMAKE_MATCH_1}")
set(months Jan 01 Feb 02 Mar 03 Apr 04 May 05 Jun 06 Jul 07 Aug 08 Sep 09 Oct 10 Nov 11 Dec 12)
list(FIND months ${CMAKE_MATCH_3} month)
math(EXPR month "${month} + 1")
list(GET months ${month} month)
set(ZARN_RELEASE_DATE "${CMAKE_MATCH_4}-${month}-${CMAKE_MATCH_2}")
# The time stamp inside every package, unless the builder sets SOURCE_DATE_EPOCH: the same from a
# git checkout or an unpacked source archive, as Debian's own tools do.
execute_process(COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/desktop/changelog -STimestamp
    OUTPUT_VARIABLE ZARN_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
