/*
 * Takes Windows paths apart, joins them and rewrites them purely as text, without asking the file
 * system. The splitting functions count on a failed ReverseFind plus one being 0, so a bare name
 * has an empty folder. MakeRelativePath and MakeAbsolutePath pass text through NormalizePath
 * before comparing or joining.
 */
#include "Vireo/Core/Path.h"

namespace Vireo::Core {

namespace {

constexpr char kSeparator = '\\';

CCharString LowerCase(CCharString iText)
{
    iText.ToLower();
    return iText;
}

}  // namespace

bool IsAbsolutePath(const CCharString& iPath)
{
    const std::string_view path = iPath;
    return (path.size() > 2 && path.starts_with("\\\\")) || (path.size() > 3 && path.substr(1, 2) == ":\\");
}

void AppendPathComponent(CCharString& ioPath, const CCharString& iComponent)
{
    // An empty path gets no separator, so a relative component stays relative.
    const bool needsSeparator = !ioPath.IsEmpty() && !ioPath.GetView().ends_with(kSeparator);
    ioPath += needsSeparator ? "\\" + iComponent : iComponent;
}

CCharString GetFileNameOfPath(const CCharString& iPath)
{
    return iPath.GetPointerAt(iPath.ReverseFind(kSeparator) + 1);
}

CCharString GetFolderOfPath(const CCharString& iPath)
{
    return iPath.GetLeft(iPath.ReverseFind(kSeparator) + 1);
}

CCharString GetFileNameWithoutExtension(const CCharString& iPath)
{
    // The dot is sought in the name alone, so a dotted folder does not count: "C:\a.b\c" gives
    // "c".
    const CCharString name = GetFileNameOfPath(iPath);
    const int dot = name.ReverseFind('.');
    return dot == CCharString::kNotFound ? name : name.GetLeft(dot);
}

void InsertBeforeExtension(CCharString& ioPath, const CCharString& iText)
{
    ioPath.Insert(iText, ioPath.ReverseFind('.'));
}

void NormalizePath(CCharString& ioPath)
{
    // A separator after another is kept only as the second character: "//srv//a" becomes
    // "\\srv\a".
    std::string normal;
    for (const char c : ioPath.GetView()) {
        if (c != kSeparator && c != '/')
            normal += c;
        else if (!normal.ends_with(kSeparator) || normal.size() == 1)
            normal += kSeparator;
    }
    ioPath = std::move(normal);
}

bool MakeRelativePath(CCharString& ioPath, const CCharString& iFolder)
{
    // The closing backslash keeps "C:\skin" from matching "C:\skins\a"; NormalizePath collapses a
    // doubled one.
    CCharString prefix = iFolder + "\\";
    NormalizePath(prefix);
    NormalizePath(ioPath);
    if (LowerCase(ioPath.GetLeft(prefix.GetLength())) != LowerCase(prefix))
        return false;
    ioPath = ioPath.GetPointerAt(prefix.GetLength());
    return true;
}

bool MakeAbsolutePath(CCharString& ioPath, const CCharString& iFolder)
{
    if (IsAbsolutePath(ioPath))
        return false;
    CCharString path = iFolder;
    NormalizePath(path);
    AppendPathComponent(path, ioPath);
    ioPath = std::move(path);
    return true;
}

}  // namespace Vireo::Core
