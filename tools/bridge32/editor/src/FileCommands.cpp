#include "bridgeui/FileCommands.h"

#include "bridgeui/ProgramFiles.h"

#include <mutex>

namespace bridge {

namespace {

std::mutex folderLock;

std::string& Folder()
{
    static std::string folder;
    return folder;
}

int LoadMessage(int32_t result)
{
    switch (result) {
    case 0:
        return 0;
    case -1:
        return 20009;
    case -3:
        return 20011;
    default:
        return 20010;
    }
}

} // namespace

FileDialogKind DialogFor(FileButton button)
{
    switch (button) {
    case kLoadProgramButton:
        return {true, "fxp", 20006, 20007};
    case kSaveProgramButton:
        return {false, "fxp", 20006, 20008};
    case kLoadBankButton:
        return {true, "fxb", 20003, 20004};
    case kSaveBankButton:
        break;
    }
    return {false, "fxb", 20003, 20005};
}

int RunFileCommand(AEffect* effect, FileButton button, const std::string& path)
{
    int message = 0;
    switch (button) {
    case kLoadProgramButton:
        message = LoadMessage(LoadProgramFile(effect, path));
        break;
    case kLoadBankButton:
        message = LoadMessage(LoadBankFile(effect, path));
        break;
    case kSaveProgramButton:
        message = SaveProgramFile(effect, path) == 0 ? 0 : 20012;
        break;
    case kSaveBankButton:
        message = SaveBankFile(effect, path) == 0 ? 0 : 20012;
        break;
    }
    RememberFolderOf(path);
    return message;
}

std::string RememberedFolder()
{
    std::lock_guard<std::mutex> hold(folderLock);
    return Folder();
}

void RememberFolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::lock_guard<std::mutex> hold(folderLock);
    Folder() = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace bridge
