# Installation and the Debian package.
#
# Installed layout (prefix /usr in the package):
#   bin/orvanta, bin/orvanta-cli, bin/orvanta-pdf (the PDF renderer orvanta-cli runs)
#   lib/orvanta/orvanta-ical.so  the calendar-file writer, loaded when a calendar is written
#   lib/orvanta/orvanta-tz.so    the date library's zone reader, loaded when the own one cannot do
#   share/orvanta/       the program folder: chronoac.db, report templates, help/, settings,
#                        about picture (found through <exe>/../share/orvanta)
#   share/applications/, share/icons/hicolor/scalable/apps/, share/metainfo/
#   share/doc/orvanta/copyright (machine-readable, GPL-3.0-or-later)
# Tests, tools and benchmarks are not installed. Per-user data (print.db) lives under
# $XDG_DATA_HOME/orvanta, never in share/orvanta.

include(GNUInstallDirs)

set(ORVANTA_APP_ID org.orvanta.Orvanta)
set(ORVANTA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/orvanta)
set(ORVANTA_RESOURCES ${CMAKE_SOURCE_DIR}/resources)

install(TARGETS orvanta-cli orvanta-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found through <exe>/../lib/orvanta.
install(TARGETS orvanta-ical orvanta-tz LIBRARY DESTINATION lib/orvanta)
install(FILES ${ORVANTA_PROGRAM_DIR}/chronoac.db ${ORVANTA_PROGRAM_DIR}/chronoac.db.img
              ${ORVANTA_RESOURCES}/Weeklypoint.rpt
              ${ORVANTA_RESOURCES}/currentpoint.rpt
        DESTINATION ${ORVANTA_INSTALL_DATADIR})
install(FILES ${ORVANTA_RESOURCES}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvanta)

if(TARGET orvanta)
  install(TARGETS orvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${ORVANTA_RESOURCES}/orvanta.ini ${ORVANTA_RESOURCES}/orvanta-about.png
          DESTINATION ${ORVANTA_INSTALL_DATADIR})
  install(DIRECTORY ${ORVANTA_RESOURCES}/help/ DESTINATION ${ORVANTA_INSTALL_DATADIR}/help
          FILES_MATCHING PATTERN "*.htm")
  install(FILES ${ORVANTA_RESOURCES}/${ORVANTA_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ORVANTA_RESOURCES}/${ORVANTA_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${ORVANTA_RESOURCES}/${ORVANTA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# cpack in the build folder writes orvanta_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvanta authors")
set(CPACK_PACKAGE_CONTACT "Orvanta maintainers <maintainers@orvanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chrono-acupuncture calendar of open points")
# Wrapped by hand: dpkg shows the lines as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Orvanta shows, for any date and two-hour period, which acupuncture points are"
       "open under five classical time-based systems, gives every day and period its"
       "heavenly stem and earthly branch, and converts Gregorian dates to the Chinese"
       "lunar calendar. It has a desktop program and a command line (orvanta-cli)"
       "that also prints the reports to PDF.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvanta)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.orvanta.example/")
# Library dependencies (Qt 6, SQLite, the C++ runtime) come from dpkg-shlibdeps; the fonts the
# windows and reports ask for, and Wayland support, are recommended. The Chinese point names
# need a font with the characters, which no recommended font has: a compact one is required.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries of the modules, named here as well: the calendar writer's (libical) and the
# zone reader's (the date library) are loaded only when needed, so dpkg-shlibdeps does not see
# them in the programs; so is SQLite's, which is loaded when a database is first opened.
# libuuid is linked into the programs.
# The zone list and rules (zone1970.tab, /usr/share/zoneinfo) give the default place and the
# clock offsets of the solar time bases.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libical3, libdate-tz3, libsqlite3-0, tzdata")
# Qt's own translations give its standard dialogs' buttons in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, fonts-liberation, qt6-wayland, qt6-translations-l10n")
include(CPack)
