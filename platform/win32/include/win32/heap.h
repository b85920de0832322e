// Private heaps and the memory status. A heap is a kernel object of the
// handle table that keeps its blocks, so destroying it frees them all at once.
#pragma once

#include "win32/types.h"

#define HEAP_NO_SERIALIZE 0x00000001u
#define HEAP_GENERATE_EXCEPTIONS 0x00000004u
#define HEAP_ZERO_MEMORY 0x00000008u

// maximumSize 0 makes a growable heap; otherwise allocations fail once the
// blocks would exceed it. Blocks are aligned to 16 bytes. HEAP_NO_SERIALIZE is
// accepted and ignored (a heap always locks); HEAP_GENERATE_EXCEPTIONS is
// ignored: failures return null with ERROR_NOT_ENOUGH_MEMORY.
HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
BOOL HeapDestroy(HANDLE heap);
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
// FALSE with ERROR_INVALID_PARAMETER for a block of another heap; a null block is accepted.
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
// The size asked for, or (SIZE_T)-1 for a block of another heap.
SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID block);
// The process heap, never destroyed.
HANDLE GetProcessHeap();

// Physical memory from the kernel's estimate of what is available without
// swapping; the page file is physical memory plus swap; virtual memory is the
// user address space (or the address-space limit) less what the process maps.
struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

void GlobalMemoryStatus(LPMEMORYSTATUS status);
