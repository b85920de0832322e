// Result codes of the movie streaming and Windows Media layers, with the
// values their callers test for.
#pragma once

#include "win32/types.h"

#define S_OK (static_cast<HRESULT>(0))
#define S_FALSE (static_cast<HRESULT>(1))
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFFu))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#define MS_S_ENDOFSTREAM (static_cast<HRESULT>(0x00040003))
#define NS_E_INVALID_REQUEST (static_cast<HRESULT>(0xC00D002Bu))
#define NS_E_ATTRIBUTE_NOT_FOUND (static_cast<HRESULT>(0xC00D07F0u))
#define NS_E_NO_MORE_SAMPLES (static_cast<HRESULT>(0xC00D0BCFu))
#define NS_E_FILE_WRITE (static_cast<HRESULT>(0xC00D0035u))

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
