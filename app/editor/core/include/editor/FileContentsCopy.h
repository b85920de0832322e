// Byte copies between open files, for saves that rewrite a file in place.
#pragma once

#include <sys/types.h>

// Copies every byte of from (from offset 0) over to; 0 or the errno.
int CopyFileContents(int from, int to);

// Makes to hold exactly what from holds (size bytes) and puts it on disk; 0 or the errno.
int RewriteFileContents(int from, int to, off_t size);
