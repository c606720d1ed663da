# Run by CPack on the staged files of the Debian package: the program goes to the games folder,
# stripped as Debian's own packaging tools strip it, and every folder gets mode 755 whatever the
# umask of whoever builds (CPack's own folders follow the umask).
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/zarn" "${staged}/games/zarn")
file(REMOVE_RECURSE "${staged}/bin")
execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded "${staged}/games/zarn"
    COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
