# The spectrum analyser's work per refresh beside the same work on FFTW's real
# transform; the analyser's arithmetic alone, without its window.
pkg_check_modules(FFTW_ANALYSER_BENCH REQUIRED IMPORTED_TARGET fftw3)
add_executable(analyser_bench analyser_bench.cpp ${PROJECT_SOURCE_DIR}/app/mixer/analyser/src/SpectrumMath.cpp)
target_include_directories(analyser_bench PRIVATE ${PROJECT_SOURCE_DIR}/app/mixer/analyser/include)
target_link_libraries(analyser_bench PRIVATE plugin_fft PkgConfig::FFTW_ANALYSER_BENCH benchmark::benchmark)
