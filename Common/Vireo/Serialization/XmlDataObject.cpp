/*
 * Loads and saves whole XML documents as text or files, with the root element as the level that
 * items are read from and written to. Each load first empties the object, then screens the text,
 * and only then lets TinyXML parse it and attaches the new root. Files take the same path after
 * their line breaks are normalized.
 */
#include "Vireo/Serialization/XmlDataObject.h"

#include "Vireo/Core/Files.h"
#include "Vireo/Serialization/XmlScreening.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>

namespace Vireo::Serialization {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Texts hold code-page bytes whatever the declaration says, and read as UTF-8 one of those would swallow the markup
/// behind it. Without such bytes the declaration decides what a character reference becomes.
TiXmlEncoding ChooseEncoding(std::string_view iText)
{
    // The parameter is unsigned because a byte such as 0xE4 would be negative as a signed char and
    // pass for ASCII.
    const bool isAscii = std::ranges::all_of(iText, [](unsigned char iChar) { return iChar < 0x80; });
    return isAscii ? TIXML_ENCODING_UNKNOWN : TIXML_ENCODING_LEGACY;
}

std::string NormalizeLineBreaks(std::string_view iText)
{
    std::string text;
    char previous = 0;
    for (const char next : iText) {
        // A CR becomes a line break at once and an LF right behind it is dropped, so CR LF gives
        // one break and CR CR LF gives two.
        if (next != '\n' || previous != '\r')
            text += next == '\r' ? '\n' : next;
        previous = next;
    }
    return text;
}

// Must run before the first parse, or TinyXML would collapse runs of white space in texts. A local
// static is initialized exactly once, even when threads meet here.
void KeepWhiteSpace()
{
    // The switch is global, and several threads may be loading.
    [[maybe_unused]] static const bool done = (TiXmlBase::SetCondenseWhiteSpace(false), true);
}

}  // namespace

CXmlDocHolder::CXmlDocHolder(const char* iRootName) : mDocument(std::make_unique<TiXmlDocument>())
{
    mDocument->LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    mDocument->LinkEndChild(new TiXmlElement(iRootName));
}

// Defined here because the header only declares TiXmlDocument, and deleting it needs the complete
// type.
CXmlDocHolder::~CXmlDocHolder() = default;

// The holder is the first base class, so the document exists before its root is passed to the
// second.
CXmlDataObject::CXmlDataObject(const char* iRootName)
    : CXmlDocHolder(iRootName), CXmlBaseDataObject(mDocument->RootElement())
{}

bool CXmlDataObject::SaveToString(Core::CCharString& oText) const
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    if (!mDocument->Accept(&printer))
        return false;
    oText = printer.Str();
    return true;
}

bool CXmlDataObject::LoadFromString(std::string_view iText)
{
    Unload();
    if (iText.starts_with(kByteOrderMark))
        iText.remove_prefix(kByteOrderMark.size());
    // Parse takes a C string and would stop at a zero byte, so the cut makes the screened text
    // exactly the parsed one.
    const std::string text(iText.substr(0, iText.find('\0')));
    if (!IsSafeToParse(text))
        return false;

    KeepWhiteSpace();
    mDocument->Parse(text.c_str(), nullptr, ChooseEncoding(text));
    if (mDocument->Error() || !mDocument->RootElement()) {
        Unload();
        return false;
    }
    SetElement(mDocument->RootElement());
    return true;
}

bool CXmlDataObject::SaveToFile(const Core::CCharString& iPath) const
{
    TiXmlPrinter printer;
    printer.SetLineBreak("\r\n");
    // After a failed load there is nothing that should replace a file.
    if (!mDocument->RootElement() || !mDocument->Accept(&printer))
        return false;
    return Core::WriteWholeFile(iPath, std::string(mHasByteOrderMark ? kByteOrderMark : "") + printer.Str());
}

bool CXmlDataObject::LoadFromFile(const Core::CCharString& iPath, std::size_t iMaxSize)
{
    // A file that cannot be read becomes empty content, which has no root element and so fails
    // like a damaged one.
    return LoadFromFileContent(Core::ReadWholeFile(iPath, iMaxSize).value_or(""));
}

bool CXmlDataObject::LoadFromFileContent(const std::string& iContent)
{
    if (!LoadFromString(NormalizeLineBreaks(iContent)))
        return false;
    // Set only after the load, because Unload resets the flag on the way.
    mHasByteOrderMark = iContent.starts_with(kByteOrderMark);
    return true;
}

void CXmlDataObject::Unload()
{
    // The element pointer and the index are let go before Clear deletes the nodes they refer to.
    SetElement(nullptr);
    mDocument->Clear();
    mHasByteOrderMark = false;
}

const char* CXmlDataObject::GetRootName() const
{
    const TiXmlElement* root = mDocument->RootElement();
    return root ? root->Value() : "";
}

}  // namespace Vireo::Serialization
