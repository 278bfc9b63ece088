# Installation into the standard places and the Debian package.
#   /usr/bin/quandel            launcher: prepares the user's folder, starts the window there
#   /usr/lib/quandel/quandel    the window program itself
#   /usr/lib/quandel/quandel-report-pdf  the report's HTML to PDF, for quandel-calc --report
#   /usr/bin/quandel-calc       the headless front end
#   /usr/share/quandel/         the shipped catalogue, the standard core shapes and bobbins (MAS data,
#                               Apache-2.0) and their licence as MAS-LICENSE.md
#   desktop entry, AppStream metainfo, hicolor icons (SVG and PNG sizes), man pages (gzipped)
#   /usr/share/doc/quandel/     copyright (Debian's machine-readable format: GPL-3.0-or-later, and the
#                               Apache-2.0 of the MAS data) and the changelog (gzipped)
include(GNUInstallDirs)

# Man pages and the changelog are installed compressed, as Debian's policy wants them: gzip -9n (no
# name or time stamp inside, so the package is the same on every build).
find_program(QUANDEL_GZIP gzip REQUIRED)
function(quandel_gzip source output)
  get_filename_component(folder ${output} DIRECTORY)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${QUANDEL_GZIP} -9 -n -f ${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endfunction()
set(QUANDEL_COMPRESSED ${CMAKE_BINARY_DIR}/compressed)
quandel_gzip(${CMAKE_CURRENT_SOURCE_DIR}/docs/quandel-calc.1 ${QUANDEL_COMPRESSED}/quandel-calc.1.gz)
quandel_gzip(${CMAKE_CURRENT_SOURCE_DIR}/docs/quandel.1 ${QUANDEL_COMPRESSED}/quandel.1.gz)
quandel_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${QUANDEL_COMPRESSED}/changelog.gz)
add_custom_target(quandel_compressed_docs ALL DEPENDS
  ${QUANDEL_COMPRESSED}/quandel-calc.1.gz ${QUANDEL_COMPRESSED}/quandel.1.gz ${QUANDEL_COMPRESSED}/changelog.gz)
install(FILES packaging/copyright ${QUANDEL_COMPRESSED}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quandel)

set(QUANDEL_APP_ID org.quandel.Quandel)
set(QUANDEL_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS quandel-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES res/BaseCores.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/quandel)
install(FILES res/shapes/core_shapes.ndjson res/shapes/bobbins.ndjson DESTINATION ${CMAKE_INSTALL_DATADIR}/quandel)
install(FILES res/shapes/LICENSE.md DESTINATION ${CMAKE_INSTALL_DATADIR}/quandel RENAME MAS-LICENSE.md)
install(FILES ${QUANDEL_COMPRESSED}/quandel-calc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET quandel)
  install(TARGETS quandel quandel-report-pdf RUNTIME DESTINATION lib/quandel)
  install(PROGRAMS packaging/quandel-launcher.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME quandel)
  install(FILES ${QUANDEL_COMPRESSED}/quandel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES packaging/${QUANDEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/${QUANDEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES res/icon/quandel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${QUANDEL_APP_ID}.svg)

  find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
  add_executable(render_icon tools/render_icon.cpp)
  target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons)
  set(icon_outputs)
  foreach(size IN LISTS QUANDEL_ICON_SIZES)
    list(APPEND icon_outputs ${icon_dir}/${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND render_icon ${CMAKE_CURRENT_SOURCE_DIR}/res/icon/quandel.svg ${icon_dir} ${QUANDEL_ICON_SIZES}
    DEPENDS render_icon ${CMAKE_CURRENT_SOURCE_DIR}/res/icon/quandel.svg
    COMMENT "Rendering the application icon")
  add_custom_target(quandel_icons ALL DEPENDS ${icon_outputs})
  foreach(size IN LISTS QUANDEL_ICON_SIZES)
    install(FILES ${icon_dir}/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${QUANDEL_APP_ID}.png)
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quandel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quandel developers <quandel@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "storage choke calculator for boost and buck converters")
set(CPACK_PACKAGE_DESCRIPTION "Quandel sizes the storage inductor of a step-up or step-down
DC-DC converter on a gapped ferrite core: duty cycles, currents, inductance,
air gap, turns, flux density, core loss, strands and window fill. Russian
user interface; includes quandel-calc for scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qt6-translations-l10n: Qt's own Russian texts of the standard buttons and file dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
