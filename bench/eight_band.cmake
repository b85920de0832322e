# The eight-band equaliser's processing cost per block beside another maker's
# parametric equaliser from Debian's packages, both through the same test host.
add_executable(eight_band_bench eight_band_bench.cpp ${CMAKE_SOURCE_DIR}/tests/plugins/host/TestHost.cpp)
target_include_directories(eight_band_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/host
                           ${CMAKE_SOURCE_DIR}/tests/plugins/bandeq)
target_compile_definitions(eight_band_bench PRIVATE QA_EIGHT_BAND_MODULE="$<TARGET_FILE:VxLinearPhaseEQ>")
add_dependencies(eight_band_bench VxLinearPhaseEQ)
target_link_libraries(eight_band_bench PRIVATE vst2 benchmark::benchmark ${CMAKE_DL_LIBS})
