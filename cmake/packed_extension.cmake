# The packed extension: the extension folder signed as a CRX file, which
# Chromium and Chrome install by themselves from the package's
# external-extension files. The signing key never enters the checkout: it
# is read from HAKOBUNE_EXTENSION_KEY, a file outside it, and made there at
# the first configure. Its id is given to the hosts, which serve it beside
# the unpacked extension's fixed id.
if(DEFINED ENV{XDG_DATA_HOME} AND IS_ABSOLUTE "$ENV{XDG_DATA_HOME}")
  set(hakobune_key_home $ENV{XDG_DATA_HOME})
else()
  set(hakobune_key_home $ENV{HOME}/.local/share)
endif()
set(HAKOBUNE_EXTENSION_KEY ${hakobune_key_home}/hakobune-packaging/extension-key.pem
  CACHE FILEPATH "The key that signs the packed extension (made there when missing; never in the checkout)")
option(HAKOBUNE_PACK_EXTENSION "Pack the extension for the browsers to install by themselves" ON)

set(HAKOBUNE_PACKED_EXTENSION_ID "")
set(HAKOBUNE_PACK_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/pack_extension.sh)
if(HAKOBUNE_PACK_EXTENSION)
  file(REAL_PATH ${CMAKE_SOURCE_DIR} hakobune_source)
  file(REAL_PATH ${HAKOBUNE_EXTENSION_KEY} hakobune_key)
  string(FIND "${hakobune_key}/" "${hakobune_source}/" key_in_checkout)
  if(key_in_checkout EQUAL 0)
    message(FATAL_ERROR "HAKOBUNE_EXTENSION_KEY lies in the checkout; keep the signing key outside it")
  endif()
  execute_process(COMMAND bash ${HAKOBUNE_PACK_SCRIPT} id ${HAKOBUNE_EXTENSION_KEY}
    OUTPUT_VARIABLE HAKOBUNE_PACKED_EXTENSION_ID OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE pack_error RESULT_VARIABLE pack_result)
  if(NOT pack_result EQUAL 0 OR NOT HAKOBUNE_PACKED_EXTENSION_ID MATCHES "^[a-p]+$")
    message(WARNING "the extension is not packed: ${pack_error}")
    set(HAKOBUNE_PACKED_EXTENSION_ID "")
  endif()
endif()

if(HAKOBUNE_PACKED_EXTENSION_ID)
  file(READ ${CMAKE_SOURCE_DIR}/extension/manifest.json extension_manifest)
  string(JSON HAKOBUNE_EXTENSION_VERSION GET "${extension_manifest}" version)
  set(HAKOBUNE_CRX ${CMAKE_BINARY_DIR}/extension-package/hakobune.crx)
  file(GLOB_RECURSE extension_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/extension/*)
  add_custom_command(OUTPUT ${HAKOBUNE_CRX}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/extension-package
    COMMAND bash ${HAKOBUNE_PACK_SCRIPT} crx ${CMAKE_SOURCE_DIR}/extension
      ${HAKOBUNE_EXTENSION_KEY} ${HAKOBUNE_CRX}
    DEPENDS ${extension_files} ${HAKOBUNE_PACK_SCRIPT}
    COMMENT "Packing the extension as ${HAKOBUNE_PACKED_EXTENSION_ID}")
  add_custom_target(packed-extension ALL DEPENDS ${HAKOBUNE_CRX})
  message(STATUS "packed extension id: ${HAKOBUNE_PACKED_EXTENSION_ID}")
endif()
