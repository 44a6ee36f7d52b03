# Debian ships manual pages and changelogs compressed with gzip -9n: best compression, and neither
# the file name nor a time stamp inside, so the same text always gives the same bytes.
find_program(SKALDOR_GZIP gzip REQUIRED)

# Compresses `source` into the build folder as <its name>.gz and names the result in `out_var`.
function(skaldor_gzip_doc source out_var)
  get_filename_component(name ${source} NAME)
  set(plain ${CMAKE_CURRENT_BINARY_DIR}/doc/${name})
  add_custom_command(
    OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${plain}
    COMMAND ${SKALDOR_GZIP} -9nf ${plain}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  set(${out_var} ${plain}.gz PARENT_SCOPE)
endfunction()
