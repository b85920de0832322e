target_sources(VxWaveCore PRIVATE
)
