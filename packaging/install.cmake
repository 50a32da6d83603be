# Install rules and the Debian package. PREFIX/bin/taxi finds
# PREFIX/share/tinytaxi/assets relative to itself (platform/object/project.cpp),
# so a staged (DESTDIR) or moved install works. Debian's games go in
# /usr/games, a sibling of bin/: `make package` sets TAXI_INSTALL_BINDIR=games.
set(TAXI_INSTALL_BINDIR bin CACHE STRING "Folder under the prefix for the executable: bin, or games for Debian")
if(NOT TAXI_INSTALL_BINDIR MATCHES "^(bin|games)$")
  message(FATAL_ERROR "TAXI_INSTALL_BINDIR is '${TAXI_INSTALL_BINDIR}': the executable finds its assets only from bin/ or games/")
endif()

set(TAXI_APP_ID localhost.tinytaxi.game)
set(TAXI_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(TAXI_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The icon, rendered into the hicolor theme's usual sizes; the man page and the
# changelog compressed as Debian wants them (gzip -9n: no name, no time stamp).
find_program(TAXI_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TAXI_GZIP gzip REQUIRED)
set(TAXI_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(TAXI_GENERATED_FILES)
foreach(size ${TAXI_ICON_SIZES})
  set(png ${TAXI_GENERATED}/icons/${size}x${size}/tinytaxi.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${TAXI_GENERATED}/icons/${size}x${size}
                     COMMAND ${TAXI_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TAXI_PACKAGING}/tinytaxi.svg
                     DEPENDS ${TAXI_PACKAGING}/tinytaxi.svg
                     COMMENT "Rendering the ${size} px icon" VERBATIM)
  list(APPEND TAXI_GENERATED_FILES ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(pair "taxi.6|taxi.6.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${TAXI_GENERATED}/${to}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${TAXI_GENERATED}
                     COMMAND sh -c "${TAXI_GZIP} -9n -c '${TAXI_PACKAGING}/${from}' > '${TAXI_GENERATED}/${to}'"
                     DEPENDS ${TAXI_PACKAGING}/${from} VERBATIM)
  list(APPEND TAXI_GENERATED_FILES ${TAXI_GENERATED}/${to})
endforeach()
add_custom_target(taxi_desktop_files ALL DEPENDS ${TAXI_GENERATED_FILES})

install(TARGETS taxi RUNTIME DESTINATION ${TAXI_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION share/tinytaxi/assets)
install(FILES ${TAXI_PACKAGING}/tinytaxi.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${TAXI_PACKAGING}/${TAXI_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${TAXI_PACKAGING}/${TAXI_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${TAXI_GENERATED}/taxi.6.gz DESTINATION share/man/man6)
install(FILES ${TAXI_GENERATED}/changelog.gz ${TAXI_PACKAGING}/copyright DESTINATION share/doc/tinytaxi)

# `make package`: a .deb for `apt-get install ./FILE`. Its library dependencies
# come from dpkg-shlibdeps (runtime packages, never -dev ones).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinytaxi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch game with a friendly taxi for children of two to six")
# The long description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The child picks one of nine taxis, meets a customer and looks after the car
in short games: washing it, refuelling it, fitting its parts and driving it
along a road with marked stops. Nothing needs reading and nothing the child
does can break the game. No advertisements, no purchases, nothing sent
anywhere.")
# The project has no mail host yet: a placeholder under the reserved .localhost
# name, which can never be someone's real address.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tiny Taxi developers <tinytaxi@tinytaxi.localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
