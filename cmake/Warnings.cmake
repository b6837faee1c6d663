function(busline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  # GCC 12 at -O3 reports overlaps inside libstdc++'s own std::string copies that cannot happen
  # (GCC bug 105651); the warning says nothing about this code there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  if(BUSLINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
