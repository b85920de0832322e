# Fuzz targets of the effect panels: restoration presets, and the effect
# program store's list and program files.
qa_add_fuzz(fuzz_restoration_preset qa_restoration_preset)
qa_add_fuzz(fuzz_effect_programs qa_effect_programs)
