# Fuzz targets of this family: qa_add_fuzz(fuzz_<name> <libraries>)
# The Standard MIDI File reader fills a song container, which it then plays back through the player's checks.
qa_add_fuzz(fuzz_smf_import qa_midi)
