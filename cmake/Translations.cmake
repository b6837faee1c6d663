# The message catalogues: each language of po/LINGUAS compiled by msgfmt, with its checks, into
# <build>/locale/<lang>/LC_MESSAGES/busline.mo (where a build-tree game reads them) and
# installed to <prefix>/share/locale. `cmake --build build --target pot` extracts the texts of
# the sources into po/busline.pot again and merges them into every language's file.
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)

file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" busline_languages REGEX "^[^#]")
set(busline_catalogues)
foreach(language IN LISTS busline_languages)
  set(source "${CMAKE_SOURCE_DIR}/po/${language}.po")
  set(folder "${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES")
  set(catalogue "${folder}/busline.mo")
  add_custom_command(
    OUTPUT "${catalogue}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${MSGFMT_EXECUTABLE} --check --output-file=${catalogue} ${source}
    DEPENDS "${source}"
    COMMENT "Compiling the ${language} texts")
  list(APPEND busline_catalogues "${catalogue}")
  install(FILES "${catalogue}" DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(translations ALL DEPENDS ${busline_catalogues})
add_dependencies(busline translations)

add_custom_target(pot COMMAND "${CMAKE_SOURCE_DIR}/scripts/update-pot.sh"
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" COMMENT "Extracting the texts")
