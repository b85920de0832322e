# The tag writers of the outside MP3 and Ogg Vorbis libraries, over the files
# they rewrite. The seeds are short files made by ffmpeg (make_tag_seeds.sh).
qa_add_fuzz(fuzz_tag_rewrite VxMP3 VxOggVorbis)
