# Fuzz targets of the wave editor: the readers compiled in from their sources.
set(qa_fuzz_document_dir ${PROJECT_SOURCE_DIR}/app/document)
set(qa_fuzz_editor_dir ${PROJECT_SOURCE_DIR}/app/editor/model)
qa_add_fuzz(fuzz_mixer_settings)
target_sources(fuzz_mixer_settings PRIVATE ${qa_fuzz_editor_dir}/src/MixerSettingsParse.cpp
               ${qa_fuzz_document_dir}/src/AutomationTrack.cpp ${qa_fuzz_document_dir}/src/AutomationClipboard.cpp
               ${qa_fuzz_document_dir}/src/AutomationCursor.cpp)
target_include_directories(fuzz_mixer_settings PRIVATE ${qa_fuzz_document_dir}/include ${qa_fuzz_editor_dir}/include)
set(qa_fuzz_podaccess_dir ${PROJECT_SOURCE_DIR}/platform/outside/PodAccess)
qa_add_fuzz(fuzz_mp4_chapters)
target_sources(fuzz_mp4_chapters PRIVATE ${qa_fuzz_podaccess_dir}/src/ChapterBoxes.cpp)
target_include_directories(fuzz_mp4_chapters PRIVATE ${qa_fuzz_podaccess_dir}/src)
