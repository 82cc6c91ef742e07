#pragma once

#include "Vireo/Core/CharString.h"

// Paths are Windows paths on every platform; Files.h translates them where a file is opened.
namespace Vireo::Core {

/// Two backslashes or a drive with its backslash, and something behind them.
bool IsAbsolutePath(const CCharString& iPath);
void AppendPathComponent(CCharString& ioPath, const CCharString& iComponent);

CCharString GetFileNameOfPath(const CCharString& iPath);
/// With its closing backslash; empty for a bare file name.
CCharString GetFolderOfPath(const CCharString& iPath);
CCharString GetFileNameWithoutExtension(const CCharString& iPath);
/// Inserts before the last dot of the whole path, if there is one.
void InsertBeforeExtension(CCharString& ioPath, const CCharString& iText);

/// Turns slashes into backslashes and collapses runs of them, but for the two that start a network path.
void NormalizePath(CCharString& ioPath);
/// Normalises the path and, when it lies in the folder (in any letter case), cuts the folder off.
bool MakeRelativePath(CCharString& ioPath, const CCharString& iFolder);
/// False, and no change, when the path is absolute already.
bool MakeAbsolutePath(CCharString& ioPath, const CCharString& iFolder);

}  // namespace Vireo::Core
