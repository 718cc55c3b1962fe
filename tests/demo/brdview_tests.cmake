# brdview as a program, and its window in-process. Starting child processes is cheap under 64-bit Wine
# and slow under the 32-bit emulation, so the 64-bit target runs the full
# tests and the 32-bit one a single picture of the sample.
set(brd_sample ${PROJECT_SOURCE_DIR}/demo/sample/jobs.graph)
if(NOT WIN32)
  # Pictures on Cairo: PNG, SVG and PDF by the name's extension.
  add_test(NAME brdview_render_formats
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_render_linux.sh $<TARGET_FILE:brdview>
            ${brd_sample} ${CMAKE_CURRENT_BINARY_DIR}/render_formats)
  if(BRD_SANITIZE)
    set_tests_properties(brdview_render_formats PROPERTIES
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
  endif()
  return()
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(viewer_dir ${PROJECT_SOURCE_DIR}/demo/brdview)
  add_executable(brdview_tests
    ${CMAKE_CURRENT_LIST_DIR}/brdview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewer_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render/canvas_gdi.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/wendle/wendle_test_support.cpp
    ${viewer_dir}/graph_cycle.c
    ${viewer_dir}/graph_file.c
    ${viewer_dir}/house_style.c
    ${viewer_dir}/image_file.c
    ${viewer_dir}/name_measure_gdi.c
    ${viewer_dir}/viewer_frame.c
    ${viewer_dir}/viewer_pane.c
  )
  target_include_directories(brdview_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/include ${viewer_dir} ${CMAKE_CURRENT_SOURCE_DIR}/render
    ${CMAKE_CURRENT_SOURCE_DIR}/wendle ${PROJECT_SOURCE_DIR}/source/pane_record)
  target_compile_definitions(brdview_tests PRIVATE BRD_SAMPLE_GRAPH="${brd_sample}")
  target_link_libraries(brdview_tests PRIVATE brindle ole32 gdi32 user32 comctl32 comdlg32 GTest::gtest_main)
  add_dependencies(brdview_tests brdview)
  add_test(NAME brdview_tests COMMAND brdview_tests)
else()
  add_test(NAME brdview_smoke COMMAND brdview --render ${brd_sample} brdview_smoke.png)
  set_tests_properties(brdview_smoke PROPERTIES
    PASS_REGULAR_EXPRESSION "brdview_smoke.png: [0-9]+ x [0-9]+ pixels, levels 0 to [0-9]+, rows 0 to [0-9]+")
endif()
