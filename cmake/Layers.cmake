# One library per folder of src/, each exposing only its own headers, so that the compiler refuses
# an include against the layer order: a folder sees the headers of the layers it links and no
# others. Every layer includes "<folder>/<Header>.h"; the include root of a layer is a folder in the
# build tree holding a link to its source folder and nothing else.
#
#   busline_layer(<target> <folder under src/> [DEPS <layer or library>...] [PRIVATE <library>...])
#
# DEPS are public: a layer's headers may use theirs. PRIVATE libraries stay inside the layer (the
# engine keeps SDL, Bullet, Detour and SQLite to itself this way).
function(busline_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "DEPS;PRIVATE")
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()

  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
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
