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
# Optimised for size, across the layers' libraries at link time: what a page weighs is what a phone
# waits for, and no figure the pages work out is slow (a long sweep is worked out in a worker).
# Neither option touches the arithmetic, which stays IEEE's at every level.
target_compile_options(skaldor_options INTERFACE -Oz -flto)
target_link_options(skaldor_options INTERFACE -flto)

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
  -sEXPORTED_FUNCTIONS=_main,_skaldor_key,_skaldor_paste,_malloc,_free)

# The link form's program: no waiting, so no Asyncify; a long sweep's CSV may need more memory.
# The page runs it for the link's figures, and a worker runs it for the sweeps, so that a long
# one never holds up typing.
add_executable(skaldor_link_page src/web/browser/browser_geodesic.cpp src/web/browser/link_main.cpp)
target_link_libraries(skaldor_link_page PRIVATE skaldor_web)
set_target_properties(skaldor_link_page PROPERTIES OUTPUT_NAME skaldor-link SUFFIX .js
                                                   RUNTIME_OUTPUT_DIRECTORY ${SKALDOR_SITE})
target_link_options(
  skaldor_link_page PRIVATE
  -sENVIRONMENT=web,worker
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1
  # The smaller of emscripten's allocators, and the binary optimised for size as its code is.
  -sMALLOC=emmalloc
  -Oz
  -sEXPORTED_FUNCTIONS=_skaldor_link,_skaldor_map,_skaldor_sweep,_skaldor_solve,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString)

# The facts the pages' scripts read before the programs load (skaldor-facts.js), written by the
# program's own code run under node at build time.
find_program(SKALDOR_NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_executable(skaldor_page_facts src/web/browser/facts_main.cpp)
target_link_libraries(skaldor_page_facts PRIVATE skaldor_web)
set_target_properties(skaldor_page_facts PROPERTIES OUTPUT_NAME page_facts SUFFIX .js
                                                    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_options(skaldor_page_facts PRIVATE -sENVIRONMENT=node -sNODERAWFS=1)
# emscripten 3.1.6's loader hands node's fetch() a path; without fetch it reads the file.
add_custom_command(
  OUTPUT ${SKALDOR_SITE}/skaldor-facts.js
  COMMAND ${SKALDOR_NODE} --no-experimental-fetch $<TARGET_FILE:skaldor_page_facts>
          ${SKALDOR_SITE}/skaldor-facts.js
  DEPENDS skaldor_page_facts
  VERBATIM)

# The pages, their scripts and their style, copied as they are.
set(SKALDOR_PAGE_FILES
    index.html
    screen.js
    link.html
    link.js
    chart.js
    site.js
    program_call.js
    sweep_worker.js
    skaldor.css
    manifest.webmanifest
    icon.svg)
set(copied "")
foreach(file ${SKALDOR_PAGE_FILES})
  add_custom_command(
    OUTPUT ${SKALDOR_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${SKALDOR_SITE}/${file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/${file}
    VERBATIM)
  list(APPEND copied ${SKALDOR_SITE}/${file})
endforeach()

# GeographicLib's JavaScript port, the page's geodesics (src/web/browser/browser_geodesic.h), as
# scripts/install-deps web installs it from npm.
set(SKALDOR_GEODESIC_SCRIPT geographiclib-geodesic.min.js)
find_file(
  SKALDOR_GEODESIC_PORT ${SKALDOR_GEODESIC_SCRIPT}
  PATHS ${CMAKE_CURRENT_SOURCE_DIR}/build-npm/node_modules/geographiclib-geodesic
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "GeographicLib's JavaScript port (npm geographiclib-geodesic), for the page's geodesics")
if(NOT SKALDOR_GEODESIC_PORT)
  message(FATAL_ERROR "geographiclib-geodesic not found in build-npm/: run scripts/install-deps web")
endif()
add_custom_command(
  OUTPUT ${SKALDOR_SITE}/${SKALDOR_GEODESIC_SCRIPT}
  COMMAND ${CMAKE_COMMAND} -E copy ${SKALDOR_GEODESIC_PORT} ${SKALDOR_SITE}/${SKALDOR_GEODESIC_SCRIPT}
  DEPENDS ${SKALDOR_GEODESIC_PORT}
  VERBATIM)
list(APPEND copied ${SKALDOR_SITE}/${SKALDOR_GEODESIC_SCRIPT})

# The service worker keeps the whole site for use without a network. Its cache is named from a
# hash of every other file of the site, so that a new build replaces the old one in the browsers
# that kept it.
set(SKALDOR_SITE_FILES ${SKALDOR_PAGE_FILES} ${SKALDOR_GEODESIC_SCRIPT} skaldor-facts.js skaldor-screen.js
                       skaldor-screen.wasm skaldor-link.js skaldor-link.wasm)
set(site_inputs "")
foreach(file ${SKALDOR_SITE_FILES})
  list(APPEND site_inputs ${SKALDOR_SITE}/${file})
endforeach()
string(REPLACE ";" "," site_list "${SKALDOR_SITE_FILES}")
add_custom_command(
  OUTPUT ${SKALDOR_SITE}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${SKALDOR_SITE} -DFILES=${site_list}
          -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.js -P
          ${CMAKE_CURRENT_SOURCE_DIR}/cmake/service_worker.cmake
  DEPENDS ${site_inputs} ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.js
          ${CMAKE_CURRENT_SOURCE_DIR}/cmake/service_worker.cmake skaldor_screen skaldor_link_page
  VERBATIM)
add_custom_target(skaldor_site_pages ALL DEPENDS ${copied} ${SKALDOR_SITE}/skaldor-facts.js
                                                 ${SKALDOR_SITE}/service_worker.js)

# The arithmetic probe for node, held against the native build's (tests/web/test_arithmetic.py).
if(SKALDOR_BUILD_TESTS)
  add_executable(skaldor_arithmetic_probe tests/web/arithmetic_probe.cpp)
  target_link_libraries(skaldor_arithmetic_probe PRIVATE skaldor_flow)
  set_target_properties(skaldor_arithmetic_probe PROPERTIES OUTPUT_NAME arithmetic_probe SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_options(skaldor_arithmetic_probe PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endif()
