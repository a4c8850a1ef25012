# `cmake --install` puts the whole Velmo.app under lib/velmo/, a `velmo`
# launcher in bin/, a desktop entry and the icon in the hicolor theme, so the
# desktop's menu and its startup applications can find Velmo.
set(VELMO_INSTALL_BUNDLE "lib/velmo/Velmo.app")

install(TARGETS velmo RUNTIME DESTINATION "${VELMO_INSTALL_BUNDLE}/bin")
install(FILES "${CMAKE_BINARY_DIR}/Velmo.app/app-info.json" DESTINATION "${VELMO_INSTALL_BUNDLE}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/Resources/" DESTINATION "${VELMO_INSTALL_BUNDLE}/Resources"
        PATTERN "README.md" EXCLUDE)

file(GLOB VELMO_ICON_SIZES RELATIVE "${PROJECT_SOURCE_DIR}/Resources/Icons" "${PROJECT_SOURCE_DIR}/Resources/Icons/*")
foreach(size ${VELMO_ICON_SIZES})
  install(FILES "${PROJECT_SOURCE_DIR}/Resources/Icons/${size}/${VELMO_BUNDLE_IDENTIFIER}.png"
          DESTINATION "share/icons/hicolor/${size}/apps")
endforeach()

# The launcher is a relative link, so the installed tree can move; Velmo
# finds its bundle through the link's target. The desktop entry names the
# launcher by the prefix given at install time (`--prefix` may differ from
# the one configured).
install(CODE [[
  set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${prefix}/bin" "${prefix}/share/applications")
  file(CREATE_LINK "../lib/velmo/Velmo.app/bin/velmo" "${prefix}/bin/velmo" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/bin/velmo")
  message(STATUS "Installing: ${prefix}/bin/velmo")
]])
install(CODE "set(VELMO_DESKTOP_ID \"${VELMO_BUNDLE_IDENTIFIER}\")")
install(CODE [[
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${VELMO_DESKTOP_ID}.desktop")
  # The launcher's path is one quoted argument, so a prefix with a space (a
  # home folder named after its owner) still names the program: inside the
  # quotes ", `, $ and \ take a backslash, the file's own escaping doubles
  # every backslash, and % is doubled so it is no field code.
  set(exec "${CMAKE_INSTALL_PREFIX}/bin/velmo")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Name=Velmo
GenericName=Meeting Reminder
Comment=Never miss a meeting and take regular breaks
Exec=\"${exec}\"
Icon=${VELMO_DESKTOP_ID}
Terminal=false
Categories=Office;Calendar;
StartupNotify=false
")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
  message(STATUS "Installing: ${entry}")
]])
