# One library per folder of src/, each exposing only its own headers, so that the compiler refuses
# an include against the layer order: a folder sees the headers of the layers it links and no
# others. Every layer includes "<folder>/<Header>.h"; the include root of a layer is a folder in the
# build tree holding a link to its source folder and nothing else (or, for a layer with an
# internal subfolder, links to each of its entries but that one).
#
#   busline_layer(<target> <folder under src/> [DEPS <layer or library>...] [PRIVATE <library>...]
#                 [INTERNAL <subfolder>])
#
# DEPS are public: a layer's headers may use theirs. PRIVATE libraries stay inside the layer (the
# engine keeps SDL, Bullet, Detour and SQLite to itself this way). INTERNAL names a subfolder of
# headers that speak a private library's types: the layer sees them, and so does a layer that
# links <target>_internal privately; no other layer can include them. The subfolder's sources
# are the layer's own.

# `into` becomes a folder of links to every entry of `from` but `excluded` (a build tree made
# before a layer had an internal folder holds one link to the whole folder; it goes).
function(busline_link_all_but from into excluded)
  if(IS_SYMLINK "${into}")
    file(REMOVE "${into}")
  endif()
  file(MAKE_DIRECTORY "${into}")
  file(GLOB entries CONFIGURE_DEPENDS RELATIVE "${from}" "${from}/*")
  foreach(entry IN LISTS entries)
    if(NOT entry STREQUAL excluded AND NOT EXISTS "${into}/${entry}")
      file(CREATE_LINK "${from}/${entry}" "${into}/${entry}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(busline_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "INTERNAL" "DEPS;PRIVATE")
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  set(source "${CMAKE_SOURCE_DIR}/src/${folder}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(LAYER_INTERNAL)
    busline_link_all_but("${source}" "${root}/${folder}" "${LAYER_INTERNAL}")
    set(internalRoot "${CMAKE_BINARY_DIR}/layers/${target}_internal")
    file(MAKE_DIRECTORY "${internalRoot}/${folder}")
    if(NOT EXISTS "${internalRoot}/${folder}/${LAYER_INTERNAL}")
      file(CREATE_LINK "${source}/${LAYER_INTERNAL}" "${internalRoot}/${folder}/${LAYER_INTERNAL}"
           SYMBOLIC)
    endif()
    add_library(${target}_internal INTERFACE)
    target_include_directories(${target}_internal INTERFACE "${internalRoot}")
    list(APPEND LAYER_PRIVATE ${target}_internal)
  elseif(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${source}" "${root}/${folder}" SYMBOLIC)
  endif()

  file(GLOB sources CONFIGURE_DEPENDS "${source}/*.cpp")
  if(LAYER_INTERNAL)
    file(GLOB internalSources CONFIGURE_DEPENDS "${source}/${LAYER_INTERNAL}/*.cpp")
    list(APPEND sources ${internalSources})
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${LAYER_DEPS})
    target_link_libraries(${target} PRIVATE ${LAYER_PRIVATE})
    busline_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${LAYER_DEPS})
  endif()
endfunction()
