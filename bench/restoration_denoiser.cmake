# The de-noise engine over an hour of stereo audio, and the restoration
# engines' real FFT beside FFTW called directly (the yardstick).
add_executable(restoration_denoiser_bench restoration_denoiser_bench.cpp)
target_link_libraries(restoration_denoiser_bench PRIVATE qa_builtin_restoration_dsp PkgConfig::FFTW_BENCH
                      benchmark::benchmark)
