#include "dialogs/BatchRun.h"

#include "dialogs/BatchAudio.h"
#include "dialogs/ConvertFormats.h"
#include "resource_batch.h"
#include "winui/Resources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Format(unsigned id, const std::string& a, const std::string& b = {})
{
    const std::string pattern = winui::LoadResourceString(id);
    const int size = std::snprintf(nullptr, 0, pattern.c_str(), a.c_str(), b.c_str());
    std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern.c_str(), a.c_str(), b.c_str());
    return text;
}

bool IsAudioName(const fs::path& path)
{
    static const char* const kExtensions[] = {".wav", ".wave", ".aif", ".aiff", ".aifc", ".au",
                                               ".snd", ".mp3", ".ogg",  ".flac"};
    const std::string ext = path.extension().string();
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* e) { return ::strcasecmp(e, ext.c_str()) == 0; });
}

bool OutputFor(const BatchStep* conversion, BatchOutput* output, std::string* extension)
{
    const int code = conversion && conversion->intCount > 0 ? conversion->ints[0] : CONVERT_WAV;
    *extension = ConvertFormatExtension(code);
    switch (code) {
    case CONVERT_WAV: output->kind = BatchOutputKind::wave; return true;
    case CONVERT_QRW: output->kind = BatchOutputKind::wave64; return true;
    case CONVERT_AIFF: output->kind = BatchOutputKind::aiff; return true;
    case CONVERT_AU: output->kind = BatchOutputKind::au; return true;
    case CONVERT_MP3:
        output->kind = BatchOutputKind::mp3;
        // Quality presets and VBR take the encoder's default rate.
        output->mp3KilobitsPerSecond = conversion->intCount > 1 && conversion->ints[1] > 0 ? conversion->ints[1] : 0;
        return true;
    case CONVERT_FLAC:
        output->kind = BatchOutputKind::flac;
        if (conversion->intCount > 1)
            output->flacLevel = std::clamp(conversion->ints[1], 0, 8);
        return true;
    case CONVERT_OGG:
        // Integers: bit rate, quality index, bit rate specified.
        output->kind = BatchOutputKind::ogg;
        if (conversion->intCount > 3) {
            output->oggQuality = conversion->ints[2];
            output->oggKilobitsPerSecond = conversion->ints[3] ? conversion->ints[1] : 0;
        }
        return true;
    case CONVERT_WMA:
        // Integers: profile version, profile index, VBR, passes, and the
        // profile dialog's two list places; the text of a custom profile.
        if (conversion->intCount < 3)
            return false;
        output->kind = BatchOutputKind::wma;
        output->wmaProfileVersion = static_cast<std::uint32_t>(conversion->ints[1]);
        output->wmaProfileIndex = static_cast<std::uint32_t>(conversion->ints[2]);
        output->wmaProfileText = conversion->parameterString;
        return true;
    case CONVERT_AAC:
    case CONVERT_3GP:
    case CONVERT_3G2:
        output->kind = code == CONVERT_AAC   ? BatchOutputKind::aac
                       : code == CONVERT_3GP ? BatchOutputKind::threeGp
                                             : BatchOutputKind::threeGp2;
        output->aacSetting = conversion->parameterString;
        return true;
    case CONVERT_DSF:
    case CONVERT_DFF:
    case CONVERT_WSD:
        output->kind = code == CONVERT_DSF   ? BatchOutputKind::dsf
                       : code == CONVERT_DFF ? BatchOutputKind::dsdiff
                                             : BatchOutputKind::wsd;
        if (conversion->intCount > 1 && conversion->ints[1] > 0)
            output->dsdRate = static_cast<std::uint32_t>(conversion->ints[1]);
        return true;
    default: return false;
    }
}

// One file through every step; false with the reason when a step fails.
bool ProcessFile(const BatchChain& chain, const std::array<std::string, kBatchStepKinds>& names, BatchAudio& audio,
                 const std::string& workFolder, std::string* error)
{
    for (const BatchStep& step : chain) {
        const double real0 = step.realCount > 0 ? step.reals[0] : 0.0;
        switch (BatchStepKind(step, names)) {
        case 0: ApplyGain(audio, real0); break;
        case 1: NormalizePeak(audio, real0); break;
        case 2: NormalizePeak(audio, 0.0); break;
        case 3:
            if (step.intCount < 3) {
                *error = "the format step holds no format";
                return false;
            }
            if (!ChangeBatchFormat(audio, static_cast<std::uint32_t>(step.ints[0]), step.ints[1], step.ints[2],
                                   workFolder, error))
                return false;
            break;
        case 4:
        case 5:
            if (step.intCount >= 3)
                ApplyFade(audio, BatchStepKind(step, names) == 5, step.ints[0], step.ints[1], step.ints[2],
                          step.realCount > 0 ? real0 : 2.0);
            break;
        default: break;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> BatchInputFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure))
        if (entry.is_regular_file(failure) && IsAudioName(entry.path()))
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string BatchOutputPath(const std::string& outputFolder, const std::string& source, const std::string& extension,
                            std::vector<std::string>& taken)
{
    const std::string stem = fs::path(source).stem().string();
    std::string path = (fs::path(outputFolder) / (stem + extension)).string();
    for (int n = 2; std::find(taken.begin(), taken.end(), path) != taken.end(); ++n)
        path = (fs::path(outputFolder) / (stem + " (" + std::to_string(n) + ")" + extension)).string();
    taken.push_back(path);
    return path;
}

bool SameBatchFolder(const std::string& a, const std::string& b)
{
    std::error_code failure;
    const fs::path left = fs::weakly_canonical(a, failure);
    const fs::path right = fs::weakly_canonical(b, failure);
    auto trimmed = [](std::string text) {
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        return text;
    };
    return trimmed(left.string()) == trimmed(right.string());
}

BatchRunResult RunBatch(const BatchChain& chain, const std::array<std::string, kBatchStepKinds>& names,
                        const std::string& inputFolder, const std::string& outputFolder, const BatchLogLine& log)
{
    BatchRunResult result;
    if (SameBatchFolder(inputFolder, outputFolder)) {
        log(winui::LoadResourceString(IDS_BATCH_SAME_FOLDER));
        return result;
    }
    std::error_code failure;
    if (!fs::is_directory(inputFolder, failure)) {
        log(Format(IDS_BATCH_LOG_NO_INPUT, inputFolder));
        return result;
    }
    fs::create_directories(outputFolder, failure);
    if (!fs::is_directory(outputFolder, failure)) {
        log(Format(IDS_BATCH_LOG_NO_OUTPUT, outputFolder));
        return result;
    }
    result.started = true;
    log(Format(IDS_BATCH_LOG_INPUT, inputFolder));
    log(Format(IDS_BATCH_LOG_OUTPUT, outputFolder));

    const BatchStep* conversion = nullptr;
    for (const BatchStep& step : chain) {
        const int kind = BatchStepKind(step, names);
        if (kind == 6)
            conversion = &step;
        if (kind == 7)
            log(Format(IDS_BATCH_LOG_MIXER_SKIPPED, step.name));
    }
    BatchOutput output;
    std::string extension;
    const bool writable = OutputFor(conversion, &output, &extension);

    const std::vector<std::string> files = BatchInputFiles(inputFolder);
    if (files.empty())
        log(winui::LoadResourceString(IDS_BATCH_LOG_NO_FILES));
    std::vector<std::string> taken;
    for (const std::string& source : files) {
        const std::string name = fs::path(source).filename().string();
        std::string error;
        BatchAudio audio;
        BatchSourceTags tags;
        if (!writable)
            error = winui::LoadResourceString(IDS_BATCH_LOG_CANNOT_WRITE_FORMAT);
        const bool done = writable && LoadBatchAudio(source, &audio, &error, &tags) &&
                          ProcessFile(chain, names, audio, outputFolder, &error) &&
                          WriteBatchAudio(BatchOutputPath(outputFolder, source, extension, taken), audio, output, &error,
                                          &tags);
        if (done) {
            ++result.written;
            log(Format(IDS_BATCH_LOG_WRITTEN, name, taken.back()));
        } else {
            ++result.failed;
            log(Format(IDS_BATCH_LOG_FAILED, name, error));
        }
    }
    char summary[160];
    std::snprintf(summary, sizeof summary, winui::LoadResourceString(IDS_BATCH_LOG_SUMMARY).c_str(), result.written,
                  result.failed);
    log(summary);
    return result;
}
