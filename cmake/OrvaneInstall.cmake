# `make install` (cmake --install BUILD --prefix PREFIX): the programs, the
# files they read and the desktop menu's entry with its icon.
#   PREFIX/bin/                          orvane-desktop, orvane, orvane-server
#   PREFIX/share/orvane/Resources/       the game's shipped files
#   PREFIX/share/orvane/art/             the placeholder art, sounds and videos
#   PREFIX/share/orvane/content/         what the game server plays by
#   PREFIX/share/orvane/resources/       the resource archives it hands out
#   PREFIX/share/applications/orvane.desktop
#   PREFIX/share/icons/hicolor/NxN/apps/orvane.png
# The programs find these relative to themselves (orv/services/AppFolders.h)
# and write only to the user's data folder.
include(GNUInstallDirs)
set(ORV_INSTALL_SHARE ${CMAKE_INSTALL_DATADIR}/orvane)

foreach(program orvane-desktop orvane orvane-server)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resources/ DESTINATION ${ORV_INSTALL_SHARE}/Resources)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/server/content/ DESTINATION ${ORV_INSTALL_SHARE}/content)
install(FILES ${ORV_RESOURCE_ARCHIVES} DESTINATION ${ORV_INSTALL_SHARE}/resources)

if(NOT TARGET orvane-desktop)
    return()
endif()
install(DIRECTORY ${ORV_ART_DIR}/ DESTINATION ${ORV_INSTALL_SHARE}/art
        PATTERN "*.stamp" EXCLUDE)
foreach(size ${ORV_ICON_SIZES})
    install(FILES ${ORV_ICON_DIR}/orvane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME orvane.png)
endforeach()
# The entry names the program by its full path: a prefix under the home
# folder is often not on the desktop session's PATH. The path is the one
# given at install time (--prefix), so the entry is written then.
set(ORV_DESKTOP_ENTRY_TEMPLATE ${PROJECT_SOURCE_DIR}/apps/desktop/orvane.desktop.in)
set(ORV_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/install/orvane.desktop)
install(CODE "
    file(READ \"${ORV_DESKTOP_ENTRY_TEMPLATE}\" entry)
    string(REPLACE \"@ORV_DESKTOP_PROGRAM@\"
           \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orvane-desktop\" entry \"\${entry}\")
    file(WRITE \"${ORV_DESKTOP_ENTRY}\" \"\${entry}\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
         TYPE FILE FILES \"${ORV_DESKTOP_ENTRY}\")
")
