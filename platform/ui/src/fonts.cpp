// Font resolution. JUCE finds fonts by family name among the TrueType and
// OpenType files it scans; Windows face names ("Segoe UI", "MS UI Gothic")
// are mapped through fontconfig to an installed family, and faces that live
// in font collections (the Japanese Noto faces), which JUCE does not scan,
// are loaded from their files.
#include "CjkText.h"
#include "Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <map>
#include <mutex>

namespace winui::detail {
namespace {

constexpr const char* kCjkFamily = "Noto Sans CJK JP";

struct FaceMatch {
    juce::String family;
    juce::String file;
    int index = 0;
};

// fontconfig's best installed face for a family (or a language) and weight.
FaceMatch MatchFace(const juce::String& family, bool bold, const char* lang)
{
    FaceMatch out;
    FcPattern* pattern = FcPatternCreate();
    if (family.isNotEmpty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toRawUTF8()));
    if (lang != nullptr)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
            out.family = juce::String::fromUTF8(reinterpret_cast<const char*>(value));
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
            out.file = juce::String::fromUTF8(reinterpret_cast<const char*>(value));
        FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return out;
}

bool IsJapaneseFaceName(const juce::String& name)
{
    static const char* const names[] = {"MS UI Gothic", "MS Gothic", "MS PGothic", "MS Mincho", "MS PMincho",
                                        "Meiryo", "Meiryo UI", "Yu Gothic", "Yu Gothic UI"};
    for (const char* n : names)
        if (name.equalsIgnoreCase(n))
            return true;
    // Japanese face names written in Japanese.
    return NeedsCjkFace(name);
}

bool JuceKnowsFamily(const juce::String& family)
{
    static const juce::StringArray known = juce::Font::findAllTypefaceNames();
    return known.contains(family, true);
}

juce::Typeface::Ptr LoadFaceFile(const FaceMatch& match)
{
    // JUCE loads the first face of a file from memory; other faces of a
    // collection are not reachable that way.
    if (match.file.isEmpty() || match.index != 0)
        return nullptr;
    juce::MemoryBlock data;
    if (!juce::File(match.file).loadFileAsData(data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

juce::Typeface::Ptr DefaultTypeface(const juce::Font& font)
{
    return juce::Font::getDefaultTypefaceForFont(font);
}

// The installed face behind a face name, as fontconfig sees it.
FaceMatch Resolve(const juce::String& name, bool bold)
{
    return IsJapaneseFaceName(name) || name == kCjkFamily ? MatchFace({}, bold, "ja") : MatchFace(name, bold, nullptr);
}

// JUCE sizes a font by its line height (ascender to descender); the system
// by its em square. The ratio of the two, read from the face itself.
float LineHeightPerEm(const juce::String& name, bool bold)
{
    static std::mutex mutex;
    static std::map<std::pair<juce::String, bool>, float> cache;
    std::lock_guard lock(mutex);
    auto [it, added] = cache.try_emplace({name, bold}, 1.2f);
    if (!added)
        return it->second;
    const FaceMatch match = Resolve(name, bold);
    FT_Library library = nullptr;
    if (match.file.isNotEmpty() && FT_Init_FreeType(&library) == 0) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, match.file.toRawUTF8(), match.index, &face) == 0) {
            if (face->units_per_EM > 0 && face->ascender > face->descender)
                it->second = static_cast<float>(face->ascender - face->descender) / face->units_per_EM;
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
    }
    return it->second;
}

} // namespace

float EmSize(const juce::Font& font)
{
    return font.getHeight() / LineHeightPerEm(font.getTypefaceName(), font.isBold());
}

bool NeedsCjkFace(const juce::String& text)
{
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
        if (IsCjkCharacter(*p))
            return true;
    return false;
}

juce::Typeface::Ptr TypefaceFor(const juce::Font& font)
{
    const juce::String name = font.getTypefaceName();
    if (name.startsWith("<") || JuceKnowsFamily(name))
        return DefaultTypeface(font);

    static std::mutex mutex;
    static std::map<std::pair<juce::String, bool>, juce::Typeface::Ptr> cache;
    const bool bold = font.isBold();
    std::lock_guard lock(mutex);
    auto& slot = cache[{name, bold}];
    if (slot == nullptr) {
        const FaceMatch match = Resolve(name, bold);
        if (match.family.isNotEmpty() && JuceKnowsFamily(match.family)) {
            juce::Font installed(font);
            installed.setTypefaceName(match.family);
            slot = DefaultTypeface(installed);
        } else {
            slot = LoadFaceFile(match);
        }
        if (slot == nullptr)
            slot = DefaultTypeface(juce::Font(font.getHeight(), font.getStyleFlags()));
    }
    return slot;
}

juce::Font FontFromLogFont(const LOGFONT& lf)
{
    juce::String face = juce::String::fromUTF8(lf.lfFaceName);
    if (face.isEmpty())
        face = lf.lfCharSet == SHIFTJIS_CHARSET ? juce::String(kCjkFamily) : juce::String("MS Shell Dlg");
    int flags = juce::Font::plain;
    if (lf.lfWeight >= FW_SEMIBOLD)
        flags |= juce::Font::bold;
    if (lf.lfItalic)
        flags |= juce::Font::italic;
    if (lf.lfUnderline)
        flags |= juce::Font::underlined;
    const float perEm = LineHeightPerEm(face, (flags & juce::Font::bold) != 0);
    // A negative height is the character (em) height, a positive one the cell height.
    const float height = lf.lfHeight < 0 ? -lf.lfHeight * perEm : lf.lfHeight > 0 ? lf.lfHeight : 12.0f * perEm;
    juce::Font font(face, height, flags);
    if (lf.lfWidth > 0) {
        const float average = font.getStringWidthFloat("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 52.0f;
        if (average > 0.0f)
            font.setHorizontalScale(static_cast<float>(lf.lfWidth) / average);
    }
    return font;
}

juce::Font FontForText(const juce::Font& font, const juce::String& text)
{
    if (font.getTypefaceName() == kCjkFamily || !NeedsCjkFace(text))
        return font;
    // The same character (em) size: the faces' line heights differ.
    juce::Font cjk(font);
    cjk.setTypefaceName(kCjkFamily);
    cjk.setHeight(EmSize(font) * LineHeightPerEm(kCjkFamily, font.isBold()));
    return cjk;
}

void ReleaseFontLookup()
{
    FcFini();
}

const LOGFONT& DefaultGuiLogFont()
{
    static const LOGFONT lf = [] {
        LOGFONT f{};
        f.lfHeight = -12; // 9 points at 96 dots per inch
        f.lfWeight = FW_NORMAL;
        f.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(f.lfFaceName, "Segoe UI", LF_FACESIZE - 1);
        return f;
    }();
    return lf;
}

} // namespace winui::detail
