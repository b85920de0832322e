#include "VxWaveCore/WindowsMediaTags.h"

#include "VxWaveCore/WindowsMediaRuntime.h"
#include "VxMP3/Id3Tag.h"
#include "media/WMMetadataEditor.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using mediaplatform::WMMetadataEditor;
using mediaplatform::WMT_ATTR_DATATYPE;
using mediaplatform::WMT_TYPE_BOOL;
using mediaplatform::WMT_TYPE_DWORD;
using mediaplatform::WMT_TYPE_QWORD;
using mediaplatform::WMT_TYPE_STRING;
using mediaplatform::WMT_TYPE_WORD;

namespace {

constexpr int kGenreLimit = 255;
constexpr int kGenreNameBytes = 128;

bool Continues(HRESULT hr)
{
    return hr == NS_E_ATTRIBUTE_NOT_FOUND || SUCCEEDED(hr);
}

// dest holds capacity bytes for a text, else a number of the type's width.
HRESULT ReadHeaderAttribute(void* dest, DWORD capacity, const WMMetadataEditor& editor, WORD stream,
                            const char* name, WMT_ATTR_DATATYPE type)
{
    switch (type) {
    case WMT_TYPE_DWORD:
        *static_cast<std::int32_t*>(dest) = -1;
        break;
    case WMT_TYPE_STRING:
        if (capacity)
            *static_cast<char*>(dest) = '\0';
        break;
    case WMT_TYPE_BOOL:
        *static_cast<std::int32_t*>(dest) = 0;
        break;
    case WMT_TYPE_QWORD:
        *static_cast<std::int64_t*>(dest) = -1;
        break;
    case WMT_TYPE_WORD:
        *static_cast<std::uint16_t*>(dest) = 0xFFFF;
        break;
    default:
        return E_INVALIDARG;
    }
    WORD at = stream;
    WORD length = 0;
    WMT_ATTR_DATATYPE stored{};
    HRESULT hr = editor.GetAttributeByName(&at, name, &stored, nullptr, &length);
    if (FAILED(hr))
        return hr;
    std::vector<std::uint8_t> value(length);
    hr = editor.GetAttributeByName(&at, name, &stored, value.data(), &length);
    if (FAILED(hr))
        return hr;
    if (stored != WMT_TYPE_STRING && stored != type)
        return E_FAIL;
    if (stored == WMT_TYPE_STRING) {
        const std::string text = mediaplatform::Utf8FromValue(value);
        if (type == WMT_TYPE_DWORD)
            *static_cast<std::int32_t*>(dest) = static_cast<std::int32_t>(std::atol(text.c_str()));
        else if (type == WMT_TYPE_WORD)
            *static_cast<std::uint16_t*>(dest) = static_cast<std::uint16_t>(std::atol(text.c_str()));
        else if (type == WMT_TYPE_QWORD)
            *static_cast<std::int64_t*>(dest) = std::atoll(text.c_str());
        else if (type == WMT_TYPE_STRING && capacity) {
            std::strncpy(static_cast<char*>(dest), text.c_str(), capacity - 1);
            static_cast<char*>(dest)[capacity - 1] = '\0';
        }
        return S_OK;
    }
    std::memcpy(dest, value.data(), value.size());
    return S_OK;
}

// The lower-case names other writers (the ffmpeg muxer among them) store
// the values of our standard attributes under.
const std::vector<const char*>& AliasesOf(const char* standard)
{
    struct Aliases {
        const char* standard;
        std::vector<const char*> others;
    };
    static const Aliases table[] = {{"Title", {"title"}},
                                    {"Author", {"artist", "author"}},
                                    {"WM/AlbumTitle", {"album"}},
                                    {"WM/Year", {"date", "year"}},
                                    {"Description", {"comment", "description"}},
                                    {"WM/TrackNumber", {"track"}},
                                    {"WM/Genre", {"genre"}},
                                    {"Copyright", {"copyright"}}};
    static const std::vector<const char*> none;
    for (const Aliases& a : table)
        if (std::strcmp(a.standard, standard) == 0)
            return a.others;
    return none;
}

// The stored names of the attributes that match one of the standard name's
// aliases without regard to case, the standard name itself left out.
std::vector<std::string> StoredAliases(const WMMetadataEditor& editor, WORD stream, const char* standard)
{
    std::vector<std::string> found;
    std::vector<WORD> indices;
    if (FAILED(editor.GetAttributeIndices(stream, nullptr, indices)))
        return found;
    std::string stored;
    for (const WORD index : indices)
        if (SUCCEEDED(editor.GetAttributeName(stream, index, stored)) && stored != standard)
            for (const char* alias : AliasesOf(standard))
                if (strcasecmp(stored.c_str(), alias) == 0)
                    found.push_back(stored);
    return found;
}

// The standard name first; when it is absent, the first alias present.
HRESULT ReadAttributeOrAlias(void* dest, DWORD capacity, const WMMetadataEditor& editor, WORD stream,
                             const char* name, WMT_ATTR_DATATYPE type)
{
    HRESULT hr = ReadHeaderAttribute(dest, capacity, editor, stream, name, type);
    if (hr != NS_E_ATTRIBUTE_NOT_FOUND)
        return hr;
    const std::vector<std::string> aliases = StoredAliases(editor, stream, name);
    if (aliases.empty())
        return hr;
    const std::string& stored = aliases.front();
    // A stand-in of a type we cannot take counts as absent, not as a damaged header.
    const HRESULT taken = ReadHeaderAttribute(dest, capacity, editor, stream, stored.c_str(), type);
    return SUCCEEDED(taken) ? taken : hr;
}

// A text written over a 32-bit number attribute stays a number.
HRESULT WriteHeaderAttribute(const char* text, WMMetadataEditor& editor, WORD stream, const char* name)
{
    std::vector<WORD> present;
    HRESULT hr = editor.GetAttributeIndices(stream, name, present);
    if (FAILED(hr))
        return hr;
    if (present.empty()) {
        if (!text)
            return S_OK;
        const std::vector<std::uint8_t> v = mediaplatform::Utf16Value(text);
        return editor.AddAttribute(stream, name, nullptr, WMT_TYPE_STRING, v.data(), static_cast<DWORD>(v.size()));
    }
    if (!text)
        return editor.DeleteAttribute(stream, present.front());
    WMT_ATTR_DATATYPE type{};
    hr = editor.GetAttributeType(stream, present.front(), &type);
    if (FAILED(hr))
        return hr;
    if (type == WMT_TYPE_DWORD) {
        const auto number = static_cast<std::int32_t>(std::atoi(text));
        return editor.ModifyAttribute(stream, present.front(), WMT_TYPE_DWORD,
                                      reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    const std::vector<std::uint8_t> v = mediaplatform::Utf16Value(text);
    return editor.ModifyAttribute(stream, present.front(), WMT_TYPE_STRING, v.data(), static_cast<DWORD>(v.size()));
}

// The first stream whose "HasAudio" is a true truth value.
HRESULT ChooseStream(const WMMetadataEditor& editor, WORD& stream)
{
    for (WORD n = 0;; ++n) {
        WORD at = n;
        WMT_ATTR_DATATYPE type{};
        BYTE value[4] = {};
        WORD length = sizeof value;
        const HRESULT hr = editor.GetAttributeByName(&at, "HasAudio", &type, value, &length);
        if (FAILED(hr))
            return hr;
        if (type == WMT_TYPE_BOOL && value[0]) {
            stream = n;
            return S_OK;
        }
    }
}

int GenreIndex(const char* text)
{
    if (!text)
        return -1;
    char name[kGenreNameBytes];
    for (int i = 0; i < kGenreLimit && wvGetGenreName(i, name, sizeof name); ++i)
        if (strcasecmp(name, text) == 0)
            return i;
    return -1;
}

std::string Decimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

int wvGetGenreName(int genre, char* buffer, int size)
{
    return GetID3TagV1_GenreName(genre, buffer, size);
}

int vdIsWmTagAvailable()
{
    return IsWindowsMediaRuntimeLoaded();
}

int vdGetWmIDTagV1AndCopyright(const char* path, CWMMeta_ID3TagV1AndCopyright* tag)
{
    if (!IsWindowsMediaRuntimeLoaded() || !tag)
        return 0;
    WMMetadataEditor editor;
    WORD stream = 0;
    HRESULT hr = editor.OpenEx(path, mediaplatform::kWMAccessRead, 1);
    if (SUCCEEDED(hr))
        hr = ChooseStream(editor, stream);
    if (FAILED(hr))
        return 0;
    struct Item {
        void* dest;
        DWORD capacity;
        const char* name;
        WMT_ATTR_DATATYPE type;
    };
    const Item items[] = {{tag->pszTitle, tag->dwTitleSize, "Title", WMT_TYPE_STRING},
                          {tag->pszArtist, tag->dwArtistSize, "Author", WMT_TYPE_STRING},
                          {tag->pszAlbum, tag->dwAlbumSize, "WM/AlbumTitle", WMT_TYPE_STRING},
                          {&tag->nYear, 0, "WM/Year", WMT_TYPE_DWORD},
                          {tag->pszComment, tag->dwCommentSize, "Description", WMT_TYPE_STRING}};
    for (const Item& item : items)
        if (Continues(hr))
            hr = ReadAttributeOrAlias(item.dest, item.capacity, editor, stream, item.name, item.type);
    if (Continues(hr))
        hr = ReadHeaderAttribute(&tag->nTrack, 0, editor, stream, "WM/TrackNumber", WMT_TYPE_DWORD);
    if (hr == NS_E_ATTRIBUTE_NOT_FOUND) {
        // Only the 0-based track: one more than it.
        hr = ReadHeaderAttribute(&tag->nTrack, 0, editor, stream, "WM/Track", WMT_TYPE_DWORD);
        if (SUCCEEDED(hr))
            ++tag->nTrack;
        else if (hr == NS_E_ATTRIBUTE_NOT_FOUND)
            hr = ReadAttributeOrAlias(&tag->nTrack, 0, editor, stream, "WM/TrackNumber", WMT_TYPE_DWORD);
    }
    HRESULT genreText = E_FAIL;
    if (Continues(hr))
        hr = genreText =
            ReadAttributeOrAlias(tag->pszGenre, tag->dwGenreSize, editor, stream, "WM/Genre", WMT_TYPE_STRING);
    if (Continues(hr)) {
        hr = ReadHeaderAttribute(&tag->nGenre, 0, editor, stream, "WM/GenreID", WMT_TYPE_DWORD);
        if (hr == NS_E_ATTRIBUTE_NOT_FOUND && genreText == S_OK)
            tag->nGenre = GenreIndex(tag->pszGenre);
    }
    if (Continues(hr))
        hr = ReadAttributeOrAlias(tag->pszCopyright, tag->dwCopyrightSize, editor, stream, "Copyright",
                                  WMT_TYPE_STRING);
    if (Continues(hr))
        hr = editor.Close();
    return SUCCEEDED(hr) ? 1 : 0;
}

int vdPutWmIDTagV1AndCopyright(const char* path, const CWMMeta_ID3TagV1AndCopyright* tag)
{
    if (!IsWindowsMediaRuntimeLoaded() || !tag)
        return 0;
    WMMetadataEditor editor;
    WORD stream = 0;
    HRESULT hr = editor.OpenEx(path, mediaplatform::kWMAccessRead | mediaplatform::kWMAccessWrite, 0);
    if (SUCCEEDED(hr))
        hr = ChooseStream(editor, stream);
    const std::string year = Decimal(tag->nYear);
    const std::string trackFrom0 = Decimal(tag->nTrack - 1);
    const std::string track = Decimal(tag->nTrack);
    const int genreIndex = GenreIndex(tag->pszGenre);
    const std::string genre = Decimal(genreIndex >= 0 ? genreIndex : tag->nGenre);
    struct Item {
        const char* name;
        const char* text;
        bool wanted;
    };
    const Item items[] = {{"Title", tag->pszTitle, true},
                          {"Author", tag->pszArtist, true},
                          {"WM/AlbumTitle", tag->pszAlbum, true},
                          {"WM/Year", year.c_str(), tag->nYear != -1},
                          {"Description", tag->pszComment, true},
                          {"WM/Track", trackFrom0.c_str(), tag->nTrack != -1},
                          {"WM/TrackNumber", track.c_str(), tag->nTrack != -1},
                          {"WM/Genre", tag->pszGenre, true},
                          {"WM/GenreID", genre.c_str(), tag->nGenre != -1},
                          {"Copyright", tag->pszCopyright, true}};
    for (const Item& item : items) {
        if (FAILED(hr) || !item.wanted)
            continue;
        hr = WriteHeaderAttribute(item.text, editor, stream, item.name);
        // A lower-case twin left behind would still show the old value in
        // readers that take it; a date holds more than the year, so it stays.
        if (std::strcmp(item.name, "WM/Year") != 0)
            for (const std::string& twin : StoredAliases(editor, stream, item.name))
                if (SUCCEEDED(hr))
                    hr = WriteHeaderAttribute(item.text, editor, stream, twin.c_str());
    }
    if (FAILED(hr))
        return 0;
    hr = editor.Flush();
    const HRESULT closed = editor.Close();
    return SUCCEEDED(hr) && SUCCEEDED(closed) ? 1 : 0;
}
