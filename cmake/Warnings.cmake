function(busline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  if(BUSLINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
