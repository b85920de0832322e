// Everything of the base layer in one include.
#pragma once

#include "win32/errors.h"
#include "win32/files.h"
#include "win32/heap.h"
#include "win32/taskmem.h"
#include "win32/mmreg.h"
#include "win32/mmsystem.h"
#include "win32/profile.h"
#include "win32/registry.h"
#include "win32/sync.h"
#include "win32/threads.h"
#include "win32/timeapi.h"
#include "win32/types.h"
#include "win32/version.h"
