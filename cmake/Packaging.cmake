# Desktop integration and the Debian package (cpack -G DEB in the build tree).
if(TAMSEL_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/tamsel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/tamsel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamsel)
set(CPACK_PACKAGE_VENDOR "Tamsel")
set(CPACK_PACKAGE_CONTACT "Tamsel <tamsel@tamsel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese fortune telling: name numerology, bone weight, lunar calendar")
set(CPACK_PACKAGE_DESCRIPTION
    "Tamsel is a desktop program for Chinese fortune telling: five-grid name\n"
    "numerology, the bone-weight life reading, star-sign and zodiac readings,\n"
    "baby-gender charts, phone-number luck, a lunar calendar and an almanac.\n"
    "It brings its own web services (tamsel-services) and a command-line front\n"
    "end (tamsel-cli).")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins and fonts that no shared-library dependency names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, fonts-wqy-zenhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
