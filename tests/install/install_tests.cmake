# What `cmake --install` and `cpack` deliver, the libraries it needs, and
# hosts built against it alone: the small native host and README.md's C and
# Java examples as printed. The sanitized test build must refuse to install.
if(WIN32)
  set(brd_install_list windows.txt)
  set(brd_install_runner ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
else()
  set(brd_install_list linux.txt)
  set(brd_install_runner "")
endif()
set(brd_sanitized 0)
if(BRD_SANITIZE)
  set(brd_sanitized 1)
endif()
add_test(NAME install_tree
  COMMAND ${CMAKE_COMMAND} -E env "BRD_SANITIZED=${brd_sanitized}"
          "BRD_JAVA=${Java_JAVA_EXECUTABLE}" "BRD_OBJDUMP=${CMAKE_OBJDUMP}"
          bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_CURRENT_LIST_DIR}/${brd_install_list} ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/demo/brdhost.c ${CMAKE_C_COMPILER} ${brd_install_runner})
