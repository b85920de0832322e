# Fuzz targets of the insert chain's readers: ".fxc" chain files and the
# mixer state a document keeps.
qa_add_fuzz(fuzz_fxc_file qa_mixer_chain)
qa_add_fuzz(fuzz_mixer_state qa_mixer_chain)
