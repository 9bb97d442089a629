# Puts the file SOURCE into FOLDER. An editor may have the old file mapped, and would crash if it
# changed underneath, so a finished copy is renamed over it. An unchanged file is left alone, which
# spares the editor a reload.
cmake_minimum_required(VERSION 3.25)

cmake_path(GET SOURCE FILENAME name)
set(target "${FOLDER}/${name}")
set(unfinished "${FOLDER}/.${name}.part")

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE}" "${target}"
  RESULT_VARIABLE differs)
if(differs)
  file(MAKE_DIRECTORY "${FOLDER}")
  file(COPY_FILE "${SOURCE}" "${unfinished}")
  file(RENAME "${unfinished}" "${target}")
  message(STATUS "Updated ${target}")
endif()
