# The Debian package, made by CPack's DEB generator from the install rules (scripts/package.sh
# runs it): orvak_VERSION-REVISION_ARCH.deb, its dependencies found by dpkg-shlibdeps from the
# programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ten-by-ten chess-like board game against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "A board game for one person against the computer, as it was played
full-screen on a PC with a colour graphics adapter: you play Black, the
computer plays Orange, on the exact 320x200 four-colour screen of the time.
Each side has twenty pieces of eight kinds, each with its own pattern of
moves; capture the enemy Princess, or the enemy Chief with your own Chief,
to win.

The package also holds orvak-replay, which plays the game without a window
from a script of keys, and orvak-lab, which answers questions about
positions.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ORVAK developers <orvak@example.org>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build names the processor it built for (its toolchain file sets ORVAK_DEBIAN_ARCH);
# a native one is this machine's.
if(CMAKE_CROSSCOMPILING AND ORVAK_DEBIAN_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ORVAK_DEBIAN_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
