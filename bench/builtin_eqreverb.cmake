# The built-in equaliser, limiter and reverb beside peer plug-ins from
# Debian's packages, all driven through their VST 2 records.
add_executable(builtin_eqreverb_bench builtin_eqreverb_bench.cpp)
target_link_libraries(builtin_eqreverb_bench PRIVATE qa_builtin_eqreverb benchmark::benchmark ${CMAKE_DL_LIBS})
