# The static site in build-web/site/: the screen program compiled to WebAssembly with its page
# (index.html) and the link form (link.html), nothing fetched from anywhere else.
#
# The entry field waits for keys in a loop, which a page cannot do: Asyncify lets the program
# suspend in that wait and resume on a key or a timer, so console and flow run unchanged. The
# program ends a run by throwing, so exceptions are on (emscripten's JavaScript-based ones: its
# native wasm exceptions do not work together with Asyncify in this toolchain).

# em++ runs its JavaScript optimiser under node, which looks for Debian's acorn only when told
# where node modules live.
find_path(SKALDOR_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH
          DOC "The folder holding the node module acorn, for em++'s JavaScript optimiser")
if(NOT SKALDOR_NODE_MODULES)
  message(FATAL_ERROR "acorn not found for em++: apt-get install node-acorn (emscripten needs it)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SKALDOR_NODE_MODULES})

target_compile_options(skaldor_options INTERFACE -fexceptions)
target_link_options(skaldor_options INTERFACE -fexceptions)

set(SKALDOR_SITE ${CMAKE_BINARY_DIR}/site)

skaldor_layer(skaldor_web web skaldor_console skaldor_link)

add_executable(skaldor_screen src/web/browser/browser_page.cpp src/web/browser/screen_main.cpp)
target_link_libraries(skaldor_screen PRIVATE skaldor_flow skaldor_web)
set_target_properties(skaldor_screen PROPERTIES OUTPUT_NAME skaldor-screen SUFFIX .js
                                                RUNTIME_OUTPUT_DIRECTORY ${SKALDOR_SITE})
target_link_options(
  skaldor_screen PRIVATE
  -sASYNCIFY
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sTOTAL_STACK=1048576
  -sINITIAL_MEMORY=4194304
  -sEXPORTED_FUNCTIONS=_main,_skaldor_key,_skaldor_paste
  -sEXPORTED_RUNTIME_METHODS=ccall)

# The link form's program: no waiting, so no Asyncify; a long sweep's CSV may need more memory.
add_executable(skaldor_link_page src/web/browser/link_main.cpp)
target_link_libraries(skaldor_link_page PRIVATE skaldor_web)
set_target_properties(skaldor_link_page PROPERTIES OUTPUT_NAME skaldor-link SUFFIX .js
                                                   RUNTIME_OUTPUT_DIRECTORY ${SKALDOR_SITE})
target_link_options(
  skaldor_link_page PRIVATE
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_skaldor_link_fields,_skaldor_link,_skaldor_sweep
  -sEXPORTED_RUNTIME_METHODS=ccall)

# The pages, their scripts and their style, copied as they are.
set(SKALDOR_PAGE_FILES index.html screen.js link.html link.js chart.js skaldor.css)
set(copied "")
foreach(file ${SKALDOR_PAGE_FILES})
  add_custom_command(
    OUTPUT ${SKALDOR_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${SKALDOR_SITE}/${file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/${file}
    VERBATIM)
  list(APPEND copied ${SKALDOR_SITE}/${file})
endforeach()
add_custom_target(skaldor_site_pages ALL DEPENDS ${copied})

# The arithmetic probe for node, held against the native build's (tests/web/test_arithmetic.py).
if(SKALDOR_BUILD_TESTS)
  add_executable(skaldor_arithmetic_probe tests/web/arithmetic_probe.cpp)
  target_link_libraries(skaldor_arithmetic_probe PRIVATE skaldor_flow)
  set_target_properties(skaldor_arithmetic_probe PROPERTIES OUTPUT_NAME arithmetic_probe SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_options(skaldor_arithmetic_probe PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endif()
