# The shell completion scripts, written by the built program from its own tables
# (`skaldor completion SHELL`) into completion/ of the build folder, and installed where each
# shell reads them for the prefix installed to:
#   /usr (the Debian package): Debian's vendor folders, share/bash-completion/completions,
#     share/zsh/vendor-completions and share/fish/vendor_completions.d.
#   /usr/local: share/bash-completion/completions and share/zsh/site-functions, which bash's
#     completion and zsh read there; fish reads no folder under /usr/local unless XDG_DATA_DIRS
#     names /usr/local/share (Debian's fish reads only its own data folder, /usr/share/fish,
#     when it is unset), so its script goes to /etc/fish/completions, the folder fish reads for
#     the administrator's own completions in every session.
#   any other prefix: share/bash-completion/completions, share/zsh/site-functions (zsh's own
#     folder when it is built for that prefix) and share/fish/vendor_completions.d (which fish
#     reads for ~/.local, and for a prefix whose share folder XDG_DATA_DIRS names).
set(SKALDOR_COMPLETION_DIR ${CMAKE_CURRENT_BINARY_DIR}/completion)
set(skaldor_completion_files)
foreach(shell_file bash:skaldor zsh:_skaldor fish:skaldor.fish)
  string(REPLACE ":" ";" shell_file ${shell_file})
  list(GET shell_file 0 shell)
  list(GET shell_file 1 file)
  add_custom_command(
    OUTPUT ${SKALDOR_COMPLETION_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SKALDOR_COMPLETION_DIR}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:skaldor> -DSHELL=${shell}
            -DOUTPUT=${SKALDOR_COMPLETION_DIR}/${file} -P ${CMAKE_CURRENT_LIST_DIR}/write_completion.cmake
    DEPENDS skaldor ${CMAKE_CURRENT_LIST_DIR}/write_completion.cmake
    COMMENT "Writing the ${shell} completion script"
    VERBATIM)
  list(APPEND skaldor_completion_files ${SKALDOR_COMPLETION_DIR}/${file})
endforeach()
add_custom_target(skaldor_completion ALL DEPENDS ${skaldor_completion_files})

# The folders are chosen when installing, for the prefix given then (cmake --install --prefix).
install(CODE "
  string(REGEX REPLACE \"(.)/+\$\" \"\\\\1\" skaldor_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(skaldor_data \"${CMAKE_INSTALL_DATADIR}\")
  cmake_path(ABSOLUTE_PATH skaldor_data BASE_DIRECTORY \"\${skaldor_prefix}\")
  set(skaldor_zsh \"\${skaldor_data}/zsh/site-functions\")
  set(skaldor_fish \"\${skaldor_data}/fish/vendor_completions.d\")
  if(skaldor_prefix STREQUAL \"/usr\")
    set(skaldor_zsh \"\${skaldor_data}/zsh/vendor-completions\")
  elseif(skaldor_prefix STREQUAL \"/usr/local\")
    set(skaldor_fish \"/etc/fish/completions\")
  endif()
  file(INSTALL DESTINATION \"\${skaldor_data}/bash-completion/completions\" TYPE FILE
       FILES \"${SKALDOR_COMPLETION_DIR}/skaldor\")
  file(INSTALL DESTINATION \"\${skaldor_zsh}\" TYPE FILE FILES \"${SKALDOR_COMPLETION_DIR}/_skaldor\")
  file(INSTALL DESTINATION \"\${skaldor_fish}\" TYPE FILE
       FILES \"${SKALDOR_COMPLETION_DIR}/skaldor.fish\")
")
