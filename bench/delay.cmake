# The delay and modulation plug-ins' block cost beside the delays of the
# installed peer plug-ins, all driven through the scripted VST 2 host.
add_executable(delay_bench delay_bench.cpp ${CMAKE_SOURCE_DIR}/tests/plugins/host/TestHost.cpp)
target_include_directories(delay_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/host)
target_compile_definitions(delay_bench PRIVATE QA_PEER_FOLDER="/usr/lib/vst/lsp-plugins")
target_link_libraries(delay_bench PRIVATE moddelay_effect dualdelay_effect tapdelay_effect chorus_effect vst2
                      benchmark::benchmark ${CMAKE_DL_LIBS})
