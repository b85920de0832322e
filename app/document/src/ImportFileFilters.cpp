#include "document/ImportFileFilters.h"

namespace {

const char* const kOpenEnglish =
    "Audio file|*.wav; *.qrw; *.wma; *.mp3; *.m4a; *.aac; *.flac; *.3gp; *.3g2; *.ogg; *.au; *."
    "snd; *.aif; *.aiff; *.raw; *.pcm; *.dsf; *.dff; *.wsd|WAV (*.wav)|*.wav|ADPCM (*.wav)|*.wa"
    "v|Quorlen File(*.qrw)|*.qrw|Windows Media Audio(*.wma)|*.wma|MP3 (*.mp3)|*.mp3|AAC (*.m4a)"
    "|*.m4a; *.aac|FLAC (*.flac)|*.flac|3GP (*.3gp)|*.3gp|3GP2 (*.3g2)|*.3g2|Ogg Vorbis (*.ogg)"
    "|*.ogg|NeXT/Sun (*.au; *.snd)|*.au; *.snd|AIFF (*.aif; *.aiff)|*.aif; *.aiff|PCM Raw Data "
    "(*.raw; *.pcm)|*.raw; *.pcm|DSD Audio (*.dsf; *.dff; *.wsd)|*.dsf; *.dff; *.wsd|Video file"
    "|*.wmv; *.mp4|All file (*.*)|*.*|";
const char* const kOpenJapanese =
    "オーディオファイル|*.wav; *.qrw; *.wma; *.mp3; *.m4a; *.aac; *.flac; *.3gp; *.3g2; *.ogg; *.au; *.s"
    "nd; *.aif; *.aiff; *.raw; *.pcm; *.dsf; *.dff; *.wsd|WAV (*.wav)|*.wav|ADPCM (*.wav)|*.wav"
    "|Quorlen File(*.qrw)|*.qrw|Windows Media Audio(*.wma)|*.wma|MP3 (*.mp3)|*.mp3|AAC (*.m4a)|"
    "*.m4a; *.aac|FLAC (*.flac)|*.flac|3GP (*.3gp)|*.3gp|3GP2 (*.3g2)|*.3g2|Ogg Vorbis (*.ogg)|"
    "*.ogg|NeXT/Sun (*.au; *.snd)|*.au; *.snd|AIFF (*.aif; *.aiff)|*.aif; *.aiff|PCM Raw Data ("
    "*.raw; *.pcm)|*.raw; *.pcm|DSD Audio (*.dsf; *.dff; *.wsd)|*.dsf; *.dff; *.wsd|ビデオファイル|*.w"
    "mv; *.mp4|すべてのファイル (*.*)|*.*|";
const char* const kExportEnglish =
    "Audio file|*.wav; *.aif; *.aiff; *.mp3; *.m4a; |WAV (*.wav)|*.wav|AIFF (*.aif; *.aiff)|*.a"
    "if; *.aiff|MP3 (*.mp3)|*.mp3|AAC (*.m4a)|*.m4a|";
const char* const kExportJapanese =
    "オーディオファイル|*.wav; *.aif; *.aiff; *.mp3; *.m4a; |WAV (*.wav)|*.wav|AIFF (*.aif; *.aiff)|*.ai"
    "f; *.aiff|MP3 (*.mp3)|*.mp3|AAC (*.m4a)|*.m4a|";

const char* openFilter = nullptr;
const char* exportFilter = nullptr;

}  // namespace

void InitOpenFileFilter(bool japanese)
{
    openFilter = japanese ? kOpenJapanese : kOpenEnglish;
}

void InitExportFileFilter(bool japanese)
{
    exportFilter = japanese ? kExportJapanese : kExportEnglish;
}

const char* GetOpenFileFilter()
{
    return openFilter;
}

const char* GetExportFileFilter()
{
    return exportFilter;
}
