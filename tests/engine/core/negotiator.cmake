target_sources(VxWaveCore_tests PRIVATE
)
