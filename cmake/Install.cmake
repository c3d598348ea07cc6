# What `cmake --install` puts where (CMAKE_INSTALL_PREFIX and DESTDIR as
# usual): the program, its menu entry, icons, AppStream metainfo and manual.
include(GNUInstallDirs)
set(RADOVARU_APP_ID org.radovaru.Radovaru)
set(RADOVARU_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(RADOVARU_ICON_DIR ${CMAKE_SOURCE_DIR}/resources/icons)

install(TARGETS radovaru RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${RADOVARU_DESKTOP_DIR}/${RADOVARU_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RADOVARU_DESKTOP_DIR}/${RADOVARU_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${RADOVARU_ICON_DIR}/radovaru.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${RADOVARU_APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${RADOVARU_ICON_DIR}/radovaru-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${RADOVARU_APP_ID}.png)
endforeach()
install(FILES ${RADOVARU_DESKTOP_DIR}/radovaru.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
