# Fuzz targets of the media decoder's readers of outside input.
foreach(name fuzz_adts_scan fuzz_mp4_boxes fuzz_flv_info fuzz_atom_rewriter)
  qa_add_fuzz(${name} mediadecode_core)
endforeach()
