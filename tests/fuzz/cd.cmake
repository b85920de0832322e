# Fuzz targets of the program's CD layout: the CD write data (".tls") reader.
qa_add_fuzz(fuzz_cd_write_data qa_cd_model)
