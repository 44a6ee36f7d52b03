# The hardening Debian 12 builds its own packages with (dpkg-buildflags, hardening=+all):
# a strong stack protector, fortified libc calls, a position-independent executable and a
# read-only relocation table bound at start-up. Sanitizer builds go without: the sanitizers
# replace the libc checks and want their own diagnostics.
option(SKALDOR_HARDENING "Build with Debian's hardening flags (off under SKALDOR_SANITIZE)" ON)

if(SKALDOR_HARDENING AND NOT SKALDOR_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  target_compile_options(skaldor_options INTERFACE -fstack-protector-strong)
  # _FORTIFY_SOURCE needs the optimiser and warns without it; a value given in CXXFLAGS wins.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    target_compile_definitions(skaldor_options INTERFACE $<${optimised}:_FORTIFY_SOURCE=2>)
  endif()
  target_link_options(skaldor_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
