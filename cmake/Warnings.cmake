function(busline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  # GCC 12's -O3 flow analysis reports overlaps and overflows inside libstdc++'s std::string
  # copies and fmt's fill buffer that cannot happen, a known false positive of that compiler; the
  # two warnings say nothing about this code there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE
                           $<$<CONFIG:Release>:-Wno-restrict -Wno-stringop-overflow>)
  endif()
  if(BUSLINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
