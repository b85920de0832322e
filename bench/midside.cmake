# The mid/side equaliser beside another maker's parametric equaliser in FIR
# mode, both through the same test host, and
# its convolver beside an FFTW overlap-save of the same filter (FFTW is the
# yardstick only).
pkg_check_modules(MIDSIDE_FFTW REQUIRED IMPORTED_TARGET fftw3)
add_executable(midside_bench midside_bench.cpp ${CMAKE_SOURCE_DIR}/tests/plugins/host/TestHost.cpp)
target_include_directories(midside_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/host ${CMAKE_SOURCE_DIR}/tests/plugins/bandeq)
target_compile_definitions(midside_bench PRIVATE QA_MID_SIDE_MODULE="$<TARGET_FILE:MidSideGainEQ>")
add_dependencies(midside_bench MidSideGainEQ)
target_link_libraries(midside_bench PRIVATE mid_side_engine vst2 PkgConfig::MIDSIDE_FFTW benchmark::benchmark
                      ${CMAKE_DL_LIBS})
