# The Debian package: `cmake --build --preset package --target package` writes
# lumexa_<version>_<arch>.deb from what cmake/LumexaInstall.cmake installs under /usr. The package
# preset builds it optimised, without sanitizers, tests or benchmarks; CPack strips it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumexa)
set(CPACK_PACKAGE_VENDOR "Lumexa developers")
set(CPACK_PACKAGE_CONTACT "Lumexa developers <lumexa@lumexa.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and sender of what LED display screens show")
# Lines of the long description stay within Debian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Lumexa keeps LED display screens with their programs and areas (texts,
clocks, count-downs, calendars, pictures, movies), lays them out on a
virtual screen, previews them as LED dots and sends them to the screens'
controller cards over Ethernet, Wi-Fi or a serial port, or writes them to
a USB disk. It also searches for controller cards and sets their
brightness, clocks, switching times and hardware parameters.
The package also holds lxtool, which runs Lumexa's functions from the
command line, and controller-sim, which plays controller cards on
loopback for trying Lumexa without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the built binaries, as the system's packages provide them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no binary links: Qt's platform plug-ins that draw the windows, and the faces that draw the
# characters the program's LED fonts lack (they change what a controller receives).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei, fonts-dejavu-core")
# TIFF pictures (Qt's image-format plug-ins) and ejecting a USB disk.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, udisks2")
# Folders that other packages own too get the system's permissions, not the build's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
