# The reverbs against their peers; zita-convolver (libzita-convolver-dev) is
# the yardstick of the convolution engine and is linked by nothing else.
find_library(ZITA_CONVOLVER zita-convolver)
if(ZITA_CONVOLVER)
  add_executable(reverb_bench reverb_bench.cpp lsp_impulse_peer.cpp)
  target_compile_definitions(reverb_bench PRIVATE QA_REVERB_MODULE="$<TARGET_FILE:Reverb>"
                             QA_REVERBB_MODULE="$<TARGET_FILE:ReverbB>")
  add_dependencies(reverb_bench Reverb ReverbB)
  target_link_libraries(reverb_bench PRIVATE impulse_reverb_dsp reverbb_engines plugin_framework vst2 ${ZITA_CONVOLVER} benchmark::benchmark
                        ${CMAKE_DL_LIBS})
endif()
