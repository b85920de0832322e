#include "builtin/PresetFormatXml.h"

#include <juce_core/juce_core.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace Soup {

namespace {

const char kNewerVersionText[] = "The preset you are loading was created using a newer version of this plugin.\n"
                                 "It may or may not load correctly.\n\nDo you want to continue loading?";

// A float widened to a double, in the general notation at 20 significant digits.
juce::String ValueText(float value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.20g", static_cast<double>(value));
    return juce::String(text);
}

bool TagIs(const juce::XmlElement& element, const juce::String& tag)
{
    return element.getTagName().equalsIgnoreCase(tag);
}

const juce::XmlElement* ChildTagged(const juce::XmlElement& parent, const juce::String& tag)
{
    for (const auto* child : parent.getChildIterator())
        if (TagIs(*child, tag))
            return child;
    return nullptr;
}

// Text the XML parser may not be handed. It hangs on a processing
// instruction inside an element followed by text, and a document type may
// define entities that expand into more markup; a document this format wrote
// holds neither, only the declaration at the start.
// The parser runs past the end of the text on a reference cut short ("&#X"
// at the end); every reference this format writes ends with ';'.
bool HasOpenReference(std::string_view text)
{
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '#'))
            ++end;
        if (end == at + 1 || end >= text.size() || text[end] != ';')
            return true;
    }
    return false;
}

bool HasUnsafeMarkup(std::string_view text)
{
    if (HasOpenReference(text))
        return true;
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at != std::string_view::npos && text.compare(at, 2, "<?") == 0) {
        const std::size_t end = text.find("?>", at + 2);
        if (end == std::string_view::npos)
            return true;
        at = end + 2;
    }
    for (std::size_t open = text.find('<', at); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::string_view rest = text.substr(open);
        if (rest.starts_with("<?"))
            return true;
        if (rest.starts_with("<!") && !rest.starts_with("<!--") && !rest.starts_with("<![CDATA["))
            return true;
    }
    return false;
}

} // namespace

std::string PresetRootTag(const std::string& effectName)
{
    std::string tag;
    for (const char c : effectName)
        if (!std::strchr(" <>/&(){}", c))
            tag += c;
    return tag;
}

const void* GruelPresetFormat_XML::WritePrograms(IKavlenPluginState* const* programs, int count, int* size)
{
    if (size)
        *size = 0;
    if (!programs)
        return nullptr;
    juce::XmlElement root(juce::String::fromUTF8(GetRootTag().c_str()));
    root.setAttribute("PluginVersion", juce::String::fromUTF8(GetPluginVersionText().c_str()));
    root.setAttribute("PresetVersion", GetFormatVersion());
    for (int i = 0; i < count; ++i) {
        const IKavlenPluginState* program = programs[i];
        if (!program)
            return nullptr;
        auto* element = root.createNewChildElement("Program" + juce::String(i));
        element->setAttribute("Name", juce::String::fromUTF8(program->GetName()));
        auto* parameters = element->createNewChildElement("Parameters");
        for (int j = 0; j < program->GetNumValues(); ++j) {
            auto* parameter = parameters->createNewChildElement("Parameter" + juce::String(j));
            parameter->setAttribute("Name", juce::String::fromUTF8(owner_.GetParameterName(j).c_str()));
            parameter->setAttribute("Value", ValueText(program->GetValueInUnits(j)));
        }
        element->createNewChildElement("ExtraChunks");
    }
    document_ = root.toString().toStdString();
    if (size)
        *size = static_cast<int>(document_.size());
    return document_.data();
}

const void* GruelPresetFormat_XML::WriteProgram(const IKavlenPluginState& program, int* size)
{
    IKavlenPluginState* const one[] = {const_cast<IKavlenPluginState*>(&program)};
    return WritePrograms(one, 1, size);
}

int GruelPresetFormat_XML::ReadProgram(const void* data, int size, IKavlenPluginState* target)
{
    IKavlenPluginState* const one[] = {target};
    int completed = 0;
    return ReadPrograms(data, size, target ? one : nullptr, 1, &completed);
}

int GruelPresetFormat_XML::ReadPrograms(const void* data, int size, IKavlenPluginState* const* programs, int count,
                                        int* completed)
{
    if (completed)
        *completed = 0;
    if (!data || size <= 0)
        return kPresetNoData;
    if (!programs)
        return kPresetNoPrograms;
    const char* text = static_cast<const char*>(data);
    const std::size_t length = strnlen(text, static_cast<std::size_t>(size));
    // The parser reads past the end of a broken multi-byte sequence; a
    // document this format wrote is always valid UTF-8.
    if (!juce::CharPointer_UTF8::isValidString(text, static_cast<int>(length)) ||
        HasUnsafeMarkup(std::string_view(text, length)))
        return kPresetForeign;
    const std::unique_ptr<juce::XmlElement> root =
        juce::XmlDocument::parse(juce::String::fromUTF8(text, static_cast<int>(length)));
    if (!root)
        return kPresetForeign;
    if (!root->hasAttribute("PluginVersion") || !root->hasAttribute("PresetVersion"))
        return kPresetInvalid;
    if (!TagIs(*root, juce::String::fromUTF8(GetRootTag().c_str())))
        return kPresetOtherEffect;
    storedPluginVersion_ = root->getStringAttribute("PluginVersion").toStdString();
    storedPresetVersion_ = root->getStringAttribute("PresetVersion").getIntValue();
    if (!MayLoadVersion(storedPresetVersion_, kNewerVersionText))
        return kPresetNewerDeclined;

    const int n = GetNumParameters();
    for (int i = 0; i < root->getNumChildElements(); ++i) {
        if (i >= count || !programs[i])
            return kPresetNoPrograms;
        scratch_.CopyFrom(*programs[i]);
        const juce::XmlElement* element = ChildTagged(*root, "Program" + juce::String(i));
        if (!element || !element->hasAttribute("Name"))
            return kPresetInvalid;
        scratch_.SetName(element->getStringAttribute("Name").toRawUTF8());
        const juce::XmlElement* parameters = ChildTagged(*element, "Parameters");
        if (!parameters || parameters->getNumChildElements() != n || scratch_.GetNumValues() != n)
            return kPresetInvalid;
        for (int j = 0; j < n; ++j) {
            const juce::XmlElement* parameter = parameters->getChildElement(j);
            if (!TagIs(*parameter, "Parameter" + juce::String(j)) || !parameter->hasAttribute("Name") ||
                !parameter->hasAttribute("Value"))
                return kPresetInvalid;
            const float units = static_cast<float>(parameter->getStringAttribute("Value").getDoubleValue());
            // Infinity or not-a-number would pass the law's clamp into the effect.
            if (!std::isfinite(units))
                return kPresetInvalid;
            scratch_.SetValue(j, ToNormalised(j, units), units);
        }
        programs[i]->CopyFrom(scratch_);
        if (completed)
            *completed = i + 1;
    }
    return kPresetLoaded;
}

} // namespace Soup
