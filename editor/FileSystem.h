#pragma once
// The file-system indirection lives in the file helper library; this name stays for the
// code that includes it from here.
#include "fileio/FileSystem.h"
