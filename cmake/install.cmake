# Where `cmake --install` puts each piece under the prefix, and the Debian
# package made from the same rules. Included after the program folders, so
# that every target that exists in this build is known here.
include(GNUInstallDirs)

# libkakikomi and the hook library have no public headers and no versioned
# interface: they are the programs' private libraries, kept in a folder of
# their own that the installed programs find relative to themselves.
set(HAKOBUNE_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/hakobune)
file(RELATIVE_PATH HAKOBUNE_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${HAKOBUNE_PRIVATE_LIBDIR})
set(HAKOBUNE_DATADIR ${CMAKE_INSTALL_DATADIR}/hakobune)

option(HAKOBUNE_INSTALL_AUTOSTART "Install an entry that starts hakobune at every log-in" OFF)
# The system-wide autostart folder is /etc/xdg/autostart even for /usr.
set(HAKOBUNE_AUTOSTART_DIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart
  CACHE PATH "Where HAKOBUNE_INSTALL_AUTOSTART puts its entry")

set(HAKOBUNE_INSTALLED_LIBRARIES)
foreach(library kakikomi mimamori)
  if(TARGET ${library})
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${library} LIBRARY DESTINATION ${HAKOBUNE_PRIVATE_LIBDIR})
    list(APPEND HAKOBUNE_INSTALLED_LIBRARIES lib${library}.so)
  endif()
endforeach()

# hayate stays beside kakikomi and hakobune: registering the browsers names
# the hayate next to the program that registers. The install test checks that
# each program listed here arrives and finds its libraries.
set(HAKOBUNE_INSTALLED_PROGRAMS)
foreach(program kakikomi-cli hayate hakobune-bridge-host hakobune)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${HAKOBUNE_BIN_TO_LIB}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    get_target_property(file_name ${program} OUTPUT_NAME)
    if(NOT file_name)
      set(file_name ${program})
    endif()
    list(APPEND HAKOBUNE_INSTALLED_PROGRAMS ${file_name})
  endif()
endforeach()

# The extension, ready to be loaded unpacked from the installed folder; its
# one manifest serves Chromium and Firefox alike.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/extension/ DESTINATION ${HAKOBUNE_DATADIR}/extension)
# The packed extension, and the files through which every user's browsers
# find it and the hosts: the host manifests in each browser's system-wide
# folder, and the external-extension files Chromium and Chrome install the
# packed extension from. For the package's prefix /usr they go where the
# browsers read them; for any other prefix below it, where none does.
if(HAKOBUNE_PACKED_EXTENSION_ID)
  install(FILES ${HAKOBUNE_CRX} DESTINATION ${HAKOBUNE_DATADIR})
  set(hakobune_crx_arguments "\${CMAKE_INSTALL_PREFIX}/${HAKOBUNE_DATADIR}/hakobune.crx"
    ${HAKOBUNE_EXTENSION_VERSION})
endif()
if(TARGET hakobune-browser-files)
  install(CODE "
    set(root \"\$ENV{DESTDIR}/\")
    execute_process(COMMAND $<TARGET_FILE:hakobune-browser-files> \${root} \${CMAKE_INSTALL_PREFIX}
      ${hakobune_crx_arguments} RESULT_VARIABLE written)
    if(NOT written EQUAL 0)
      message(FATAL_ERROR \"the browsers' system-wide files could not be written\")
    endif()")
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/help)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/help/ DESTINATION ${HAKOBUNE_DATADIR}/help)
endif()
# The postal code table, where the installed programs look for it.
if(HAKOBUNE_POSTAL_TABLE)
  install(FILES ${HAKOBUNE_POSTAL_TABLE} DESTINATION ${HAKOBUNE_DATADIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/browser.md
  ${CMAKE_SOURCE_DIR}/docs/wire-protocol.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hakobune)

# The desktop entry and its icon in every size the theme looks for.
install(FILES ${CMAKE_SOURCE_DIR}/data/hakobune.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hakobune-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME hakobune.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hakobune.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The log-in entry is always at hand for a user to copy into
# ~/.config/autostart; the option puts it where every user's session finds it.
install(FILES ${CMAKE_SOURCE_DIR}/data/hakobune-autostart.desktop DESTINATION ${HAKOBUNE_DATADIR})
if(HAKOBUNE_INSTALL_AUTOSTART)
  install(FILES ${CMAKE_SOURCE_DIR}/data/hakobune-autostart.desktop
    DESTINATION ${HAKOBUNE_AUTOSTART_DIR} RENAME hakobune.desktop)
endif()

# `cpack` in the build folder makes hakobune_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hakobune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hakobune")
set(CPACK_PACKAGE_CONTACT "Hakobune maintainers <maintainers@hakobune.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fills Japanese web entry forms from stored profiles")
set(CPACK_PACKAGE_DESCRIPTION
  "Hakobune (応募手帖) fills Japanese entry forms - prize contests, sweepstakes,\n"
  "sign-ups - from up to ten stored personal profiles, in the browser through\n"
  "its extension and quick-input host, or from the kakikomi command.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the programs link; dpkg-shlibdeps finds the
# private ones through the programs' run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt opens no window without its platform plugins, which libqt6gui6 only
# recommends; its own buttons and file dialogs speak Japanese only with its
# translations. Japanese typing into the dialogs under fcitx5 needs its Qt 6
# frontend (ibus works through Qt's own plugin).
if(TARGET hayate OR TARGET hakobune)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
  set(HAKOBUNE_QT_RECOMMENDS ", fcitx5-frontend-qt6")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic, hicolor-icon-theme${HAKOBUNE_QT_RECOMMENDS}")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "chromium | google-chrome-stable | brave-browser | microsoft-edge-stable | firefox-esr | firefox")
# Libraries in a folder of their own need no ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
