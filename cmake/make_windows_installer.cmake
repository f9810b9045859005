# Runs makensis on SCRIPT for the folder STAGE, with the list of what the
# uninstaller removes made from that very folder, so it removes exactly what was
# installed and nothing the user put beside it.
#   cmake -DMAKENSIS=<makensis> -DSTAGE=<folder> -DVERSION=<x.y.z> -DICON=<ico> -DSCRIPT=<nsi> -DOUTPUT=<exe> -P make_windows_installer.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${STAGE}" "${STAGE}/*")
set(folders ${entries})
list(REMOVE_ITEM folders ${files})

set(lines)
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" file "${file}")
  list(APPEND lines "Delete \"$INSTDIR\\${file}\"")
endforeach()
# Deepest folders first, each removed only once it is empty.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" folder "${folder}")
  list(APPEND lines "RMDir \"$INSTDIR\\${folder}\"")
endforeach()
list(JOIN lines "\n" lines)
get_filename_component(work "${OUTPUT}" DIRECTORY)
file(WRITE "${work}/uninstall_files.nsh" "${lines}\n")

execute_process(
  COMMAND "${MAKENSIS}" -V2 -NOCD "-DSTAGE=${STAGE}" "-DVERSION=${VERSION}" "-DICON=${ICON}" "-DOUTPUT=${OUTPUT}"
          "-DUNINSTALL_FILES=${work}/uninstall_files.nsh" "${SCRIPT}"
  COMMAND_ERROR_IS_FATAL ANY)
