// How the preprocessor reads files, and finds those that attributes name.
#include "Vireo/Core/Files.h"
#include "Vireo/Core/Numbers.h"
#include "Vireo/Core/Path.h"
#include "Vireo/Core/ScopeExit.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <filesystem>
#include <numeric>
#include <span>

namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

/// Setting up a reader takes about as long as this much text.
constexpr std::size_t kFileOverhead = 16 << 10;

CCharString Concatenate(std::span<const CCharString> iParts)
{
    return std::accumulate(iParts.begin(), iParts.end(), CCharString());
}

CCharString Megabytes(std::size_t iBytes)
{
    return Core::IntToCharString(static_cast<int>(iBytes >> 20)) + " MB";
}

// The path functions split at bytes, which in a double-byte code page can be half of a character: they work on UTF-8.

CCharString NormalizedInUtf8(const CCharString& iPath)
{
    CCharString path = ToUtf8AsSystem(iPath);
    Core::NormalizePath(path);
    return path;
}

CCharString Normalized(const CCharString& iPath)
{
    return FromUtf8AsSystem(NormalizedInUtf8(iPath));
}

CCharString GetFolder(const CCharString& iPath)
{
    return FromUtf8AsSystem(Core::GetFolderOfPath(NormalizedInUtf8(iPath)));
}

CCharString Join(const CCharString& iFolder, std::string_view iFile)
{
    return FromUtf8AsSystem(JoinPath(ToUtf8AsSystem(iFolder), ToUtf8AsSystem(iFile)));
}

}  // namespace

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    const bool hasFolder = ioStream.WriteString("rootFilePath", mRootFolder);
    return ioStream.WriteString("currentFile", mCurrentFile) && hasFolder;
}

bool CSkinParser::CPublicState::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    *this = {};
    const bool hasFolder = ioStream.ReadString("rootFilePath", mRootFolder);
    return ioStream.ReadString("currentFile", mCurrentFile) && hasFolder;
}

bool CSkinParser::Parse(const CCharString& iPath)
{
    if (!mXmlLibrary)
        mXmlLibrary.emplace();
    ResetDocument();
    const Core::TScopeExit reset([this] { ResetDocument(); });
    mPublicState.mRootFolder = GetFolder(iPath);
    return ParseFile(iPath);
}

bool CSkinParser::RunPass(const CCharString& iPath, const CCharString& iRootElement,
                          const std::function<void()>& iRegisterHandlers)
{
    ResetHandlers();
    SetRootElementName(iRootElement);
    iRegisterHandlers();
    return Parse(iPath);
}

void CSkinParser::ResetDocument()
{
    mDocument = {};
    mEmptiedAttributes = {};
    mDefines.Clear();
    mTemplates.Clear();
    mRepeatRecorder.Clear();
    mContentRecorder.Clear();
    mRefusedFiles.clear();
    mPublicState.mRootFolder.Empty();
}

bool CSkinParser::ParseFile(const CCharString& iPath)
{
    if (!Core::IsOtherThanFile(iPath) && !FileExists(iPath))
        return Fail(iPath + ": file does not exist");
    if (!Core::IsRegularFile(iPath))
        return Fail(iPath + ": the path is not a file");
    if (mDocument.openFiles.size() >= kMaxIncludeDepth)
        return GiveUp("files are included too deeply");

    const Core::TScopedValue currentFile(mPublicState.mCurrentFile, Normalized(iPath));
    const Core::TScopedValue line(mLine, 0);
    mDocument.openFiles.push_back(mPublicState.mCurrentFile);
    const Core::TScopeExit leave([this, start = mDocument.nesting.GetFileStart()] {
        EndFile(start);
        mDocument.openFiles.pop_back();
    });
    return ReadFile(iPath) && mDocument.success;
}

bool CSkinParser::ReadFile(const CCharString& iPath)
{
    // Measured first, so that a file far too large is refused without being read into memory.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(Core::ToNativePath(iPath).GetText(), error);
    if (!error && size > mMaxDocumentSize)
        return Fail(iPath + ": the file is larger than a document may be (" + Megabytes(mMaxDocumentSize) + ")");
    const auto text = Core::ReadWholeFile(iPath);
    if (!text)
        return Fail(iPath + ": the file cannot be read");
    if (!Account(kFileOverhead + text->size()))
        return false;

    switch (ReadXml(*text, *this)) {
    case EXmlResult::kRead:
        return true;
    case EXmlResult::kNotInitialised:
        return Fail("Unknown internal error");
    case EXmlResult::kOutOfMemory:
        return Fail("Out of memory");
    case EXmlResult::kTooLarge:
        return Fail("Out of memory: reading the file takes more than " + Megabytes(kMaxXmlMemory) +
                    " at once, so an element or an attribute in it is far too long (an element may hold " +
                    Megabytes(kMaxElementSize) + ")");
    case EXmlResult::kInternalError:
        break;
    }
    return Fail("Internal error");
}

/// A file that breaks off at an XML error leaves elements open. Their ends never come, and the including file must go
/// on as it was when the file began.
void CSkinParser::EndFile(const CPreprocessorNesting::SFileStart& iStart)
{
    mDocument.nesting.ReturnTo(iStart);
    // A file begins in the normal mode with nothing being recorded: the include directives run only there, and inside a
    // DEFINE, UNDEFINE, TEMPLATE, REPEAT or recorded content they are recorded or refused, not run. So a mode or a
    // recording still on here was begun by an element of this file that never ended, and would swallow the rest of the
    // including file. After a file that ends properly these do nothing.
    OnCloseTemplate();
    mRepeatRecorder.Clear();
    StopRecordingContent();
}

void CSkinParser::OnXmlStart(const CCharString& iName, INamedAttributes& ioAttributes, int iLine)
{
    mElementName = iName;
    mLine = iLine;
    OnStartElement(iName, ioAttributes);
}

void CSkinParser::OnXmlEnd(const CCharString& iName, int iLine)
{
    mElementName = iName;
    mLine = iLine;
    OnEndElement(iName);
}

void CSkinParser::OnXmlProblem(Core::EMessageType iType, const CCharString& iMessage)
{
    CCharString file = mPublicState.mCurrentFile;
    Core::MakeRelativePath(file, GetRootFolder());
    mLog.LogMessage(iType, iMessage + " (" + file + ")", 0);
    if (iType == Core::EMessageType::kError)
        mDocument.success = false;
}

bool CSkinParser::FileExists(const CCharString& iPath)
{
    if (iPath.IsEmpty())
        return false;
    const auto [entry, isNew] = mFileExistsCache.try_emplace(iPath);
    if (isNew)
        entry->second = Core::FileExists(iPath);
    return entry->second;
}

CCharString CSkinParser::GetFilePathAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName)
{
    const char* const file = FindAttribute(iAttributes, iName);
    return file ? ResolveFile(file) : CCharString();
}

CCharString CSkinParser::ResolveFile(const CCharString& iFile)
{
    // A parser that reads no document and replays none has no folder to stay inside.
    const bool confined = !mPublicState.mCurrentFile.IsEmpty();
    if (mFolder.GetPath() != GetRootFolder() || mFolder.IsConfined() != confined)
        mFolder = CSkinFolder(GetRootFolder(), confined);
    // A name that starts with a separator is in the folder all the same, also when the folder is the current one.
    const std::string_view file = iFile.GetView();
    const CCharString path = Join(GetRootFolder(), file.substr(std::min(file.find_first_not_of("\\/"), file.size())));
    if (const char* const problem = mFolder.FindProblem(iFile, path)) {
        mDocument.success = false;
        if (mRefusedFiles.insert(iFile).second)
            mLog.LogError("'" + Quote(iFile) + "': " + problem);
        return {};
    }
    return path;
}

CCharString CSkinParser::FindExistingFileVariant(const IConstNamedAttributes& iAttributes, const NameParts& iParts)
{
    const std::span parts(iParts);
    for (std::size_t named = parts.size(); named > 0; --named) {
        // The name as the skin gives it is refused, not each variant of it.
        const char* const file = FindAttribute(iAttributes, Concatenate(parts.first(named)));
        if (!file || ResolveFile(file).IsEmpty())
            continue;
        // Into the name, not the root folder, which may have a dot of its own.
        CCharString name = file;
        Core::InsertBeforeExtension(name, Concatenate(parts.subspan(named)));
        const CCharString path = ResolveFile(name);
        if (FileExists(path))
            return path;
    }
    return {};
}

CCharString CSkinParser::GetFileAttributeByParts(const IConstNamedAttributes& iAttributes, const NameParts& iParts)
{
    CCharString path = GetFilePathAttribute(iAttributes, Concatenate(iParts));
    for (NameParts parts = iParts; path.IsEmpty() && !parts.empty(); parts.pop_back())
        path = FindExistingFileVariant(iAttributes, parts);
    return path;
}

CCharString CSkinParser::GetSuffixedFileAttribute(const IConstNamedAttributes& iAttributes, const NameParts& iParts,
                                                  const NameParts& iSuffixes)
{
    CCharString path = GetFilePathAttribute(iAttributes, Concatenate(iParts) + Concatenate(iSuffixes));
    for (NameParts parts = iParts; !parts.empty(); parts.pop_back()) {
        for (auto suffix = iSuffixes.begin(); path.IsEmpty() && suffix != iSuffixes.end(); ++suffix) {
            NameParts variant = parts;
            variant.insert(variant.end(), suffix, iSuffixes.end());
            path = FindExistingFileVariant(iAttributes, variant);
        }
    }
    return path;
}

}  // namespace Vireo::SkinEngine
