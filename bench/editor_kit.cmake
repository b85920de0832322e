# The editor kit's whole-panel repaint, in the two largest plug-in editors,
# beside a plain copy of an image of the same size, headless in one run.
add_executable(editor_kit_bench editor_kit_bench.cpp ${CMAKE_SOURCE_DIR}/tests/plugins/host/TestHost.cpp)
target_include_directories(editor_kit_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/host)
target_link_libraries(editor_kit_bench PRIVATE eight_viva_da_editor mid_side_editor benchmark::benchmark
                      ${CMAKE_DL_LIBS})
