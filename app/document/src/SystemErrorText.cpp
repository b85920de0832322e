#include "SystemErrorText.h"

#include "win32/errors.h"

namespace importwork {
namespace {

struct ErrorText {
    int code;
    const char* text;
};

// The codes our libraries report.
constexpr ErrorText kTexts[] = {
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {29, "The system cannot write to the specified device."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {1223, "The operation was canceled by the user."},
};

}  // namespace

std::string SystemErrorText(int code)
{
    for (const ErrorText& e : kTexts) {
        if (e.code == code)
            return e.text;
    }
    return {};
}

}  // namespace importwork
