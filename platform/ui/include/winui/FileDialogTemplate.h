// The file dialog's child template: a program's own controls shown under the
// standard ones (m_ofn.lpTemplateName names a dialog resource by number).
#pragma once

#include "winui/FileDialog.h"

#define OFN_ENABLETEMPLATE 0x00000040
