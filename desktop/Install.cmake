# `cmake --install`: the runner, the asset set, the desktop entry, the icons, the AppStream
# metainfo and the manual page, at the GNU places under the prefix.
include(GNUInstallDirs)
set(LUMISETTE_INSTALL_BINDIR "games" CACHE STRING "Where the runner goes, under the prefix")
set(LUMISETTE_INSTALL_ASSETDIR "${CMAKE_INSTALL_DATADIR}/lumisette")
set(LUMISETTE_HOMEPAGE "https://lumisette.example.org" CACHE STRING "The project's home page")
set(LUMISETTE_APP_ID "org.lumisette.Lumisette")

# The runner finds an installed set from its own folder, so a copied prefix still runs.
file(RELATIVE_PATH relative_assets "/p/${LUMISETTE_INSTALL_BINDIR}" "/p/${LUMISETTE_INSTALL_ASSETDIR}")
target_compile_definitions(lumisette PRIVATE LUMISETTE_RELATIVE_ASSET_DIR="${relative_assets}")
# The window's icon likewise: the installed one, else this build's.
file(RELATIVE_PATH relative_icon "/p/${LUMISETTE_INSTALL_BINDIR}"
  "/p/${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps/lumisette.png")
target_compile_definitions(lumisette_runner PRIVATE LUMISETTE_RELATIVE_ICON="${relative_icon}"
  LUMISETTE_BUILD_ICON="${CMAKE_CURRENT_BINARY_DIR}/generated/icons/lumisette-64.png")

set(share ${CMAKE_CURRENT_SOURCE_DIR}/share)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
configure_file(${share}/${LUMISETTE_APP_ID}.metainfo.xml ${generated}/${LUMISETTE_APP_ID}.metainfo.xml @ONLY)

# Icons drawn from the game's own art, once the asset set is there.
set(icon_sizes 48 64 128 256 512)
set(icons)
foreach(size ${icon_sizes})
  list(APPEND icons ${generated}/icons/lumisette-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND ${LUMISETTE_PYTHON} ${PROJECT_SOURCE_DIR}/assets/icons.py
    --assets ${LUMISETTE_ASSET_DIR} --out ${generated}/icons
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/icons.py assets
  VERBATIM)
# The manual page lists what `lumisette --help` lists.
add_custom_command(OUTPUT ${generated}/lumisette.6
  COMMAND ${LUMISETTE_PYTHON} ${share}/manpage.py $<TARGET_FILE:lumisette> ${generated}/lumisette.6
  DEPENDS ${share}/manpage.py lumisette
  VERBATIM)
add_custom_target(lumisette_share ALL DEPENDS ${icons} ${generated}/lumisette.6)

install(TARGETS lumisette RUNTIME DESTINATION ${LUMISETTE_INSTALL_BINDIR})
install(DIRECTORY ${LUMISETTE_ASSET_DIR}/ DESTINATION ${LUMISETTE_INSTALL_ASSETDIR})
install(FILES ${share}/${LUMISETTE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${LUMISETTE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/lumisette.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${icon_sizes})
  install(FILES ${generated}/icons/lumisette-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lumisette.png)
endforeach()
