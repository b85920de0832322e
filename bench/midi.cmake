# The song render through the synthesizer against a plain loop over the sound
# engine's library and its own command-line program, rendering the same file
# with the same sound font.
find_program(QA_FLUIDSYNTH_BENCH fluidsynth REQUIRED)
pkg_check_modules(FLUIDSYNTH_BENCH REQUIRED IMPORTED_TARGET fluidsynth)
add_executable(midi_render_bench midi_render_bench.cpp)
target_link_libraries(midi_render_bench PRIVATE qa_midi_render qa_midi PkgConfig::FLUIDSYNTH_BENCH benchmark::benchmark)
target_compile_definitions(midi_render_bench PRIVATE QA_FLUIDSYNTH="${QA_FLUIDSYNTH_BENCH}"
                           QA_SOUND_FONT="/usr/share/sounds/sf2/TimGM6mb.sf2")
add_custom_target(midi_render_bench_synth
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/VSTPlugins
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:VxSynth_M> ${CMAKE_CURRENT_BINARY_DIR}/VSTPlugins/
  DEPENDS VxSynth_M)
add_dependencies(midi_render_bench midi_render_bench_synth)

add_executable(midi_import_bench midi_import_bench.cpp)
target_link_libraries(midi_import_bench PRIVATE qa_midi benchmark::benchmark)
