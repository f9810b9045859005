# The Windows package, made on the build machine.
#
# `cmake --install` puts harbrix.exe into one folder with the DLLs it loads and
# the Qt plugins Qt loads at run time, each found by reading the imports of
# what is already there (nothing is listed by hand but the plugins). The
# `installer` target wraps that folder in a per-user NSIS installer.

install(TARGETS harbrix RUNTIME DESTINATION .)

# The plugins Qt loads by name: the Windows platform and its native style, and
# Schannel for HTTPS.
set(harbrix_qt_plugins
  platforms Qt6::QWindowsIntegrationPlugin
  styles Qt6::QWindowsVistaStylePlugin
  tls Qt6::QSchannelBackendPlugin)
set(plugin_files)
while(harbrix_qt_plugins)
  list(POP_FRONT harbrix_qt_plugins type plugin)
  install(IMPORTED_RUNTIME_ARTIFACTS ${plugin} RUNTIME DESTINATION ${type} LIBRARY DESTINATION ${type})
  get_target_property(location ${plugin} IMPORTED_LOCATION_RELEASE)
  if(NOT location)
    get_target_property(location ${plugin} IMPORTED_LOCATION)
  endif()
  get_filename_component(name "${location}" NAME)
  list(APPEND plugin_files "${type}/${name}")
endwhile()

find_program(HARBRIX_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
find_program(HARBRIX_STRIP NAMES x86_64-w64-mingw32-strip strip REQUIRED)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
install(CODE "
  set(files \"\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:harbrix>\")
  foreach(plugin ${plugin_files})
    list(APPEND files \"\${CMAKE_INSTALL_PREFIX}/\${plugin}\")
  endforeach()
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -DOBJDUMP=${HARBRIX_OBJDUMP} \"-DFILES=\${files}\"
                  \"-DSEARCH_DIRS=${qt_bin_dir};${HARBRIX_WINDOWS_KIT}/bin\" \"-DDESTINATION=\${CMAKE_INSTALL_PREFIX}\"
                  -P \"${PROJECT_SOURCE_DIR}/cmake/collect_windows_dlls.cmake\"
                  COMMAND_ERROR_IS_FATAL ANY)
  # What is shipped carries no debug sections (nor symbols the program does not need).
  file(GLOB_RECURSE shipped \"\${CMAKE_INSTALL_PREFIX}/*.exe\" \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
  execute_process(COMMAND \"${HARBRIX_STRIP}\" --strip-unneeded \${shipped} COMMAND_ERROR_IS_FATAL ANY)
")

# The installer: the installed folder, as staged by `cmake --install`, wrapped by makensis.
find_program(HARBRIX_MAKENSIS makensis)
if(HARBRIX_MAKENSIS)
  set(stage "${CMAKE_BINARY_DIR}/package/Harbrix")
  set(installer "${CMAKE_BINARY_DIR}/harbrix-${PROJECT_VERSION}-setup.exe")
  add_custom_command(
    OUTPUT "${installer}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${stage}"
    COMMAND "${CMAKE_COMMAND}" --install "${CMAKE_BINARY_DIR}" --prefix "${stage}"
    COMMAND "${CMAKE_COMMAND}" -DMAKENSIS=${HARBRIX_MAKENSIS} -DSTAGE=${stage} -DVERSION=${PROJECT_VERSION}
            -DICON=${PROJECT_SOURCE_DIR}/resources/icons/harbrix.ico
            -DSCRIPT=${PROJECT_SOURCE_DIR}/packaging/windows/harbrix.nsi -DOUTPUT=${installer}
            -P "${PROJECT_SOURCE_DIR}/cmake/make_windows_installer.cmake"
    DEPENDS harbrix
            "${PROJECT_SOURCE_DIR}/packaging/windows/harbrix.nsi"
            "${PROJECT_SOURCE_DIR}/resources/icons/harbrix.ico"
            "${PROJECT_SOURCE_DIR}/cmake/make_windows_installer.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/collect_windows_dlls.cmake"
    COMMENT "Making the Windows installer ${installer}")
  add_custom_target(installer ALL DEPENDS "${installer}")
endif()
