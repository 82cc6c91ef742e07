#include "Vireo/SkinEngine/Parser/XmlReader.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Core/ScopeExit.h"
#include "Vireo/System/CriticalSection.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <algorithm>
#include <unordered_map>

namespace Vireo::SkinEngine {

using Core::CCharString;
using Core::EMessageType;

namespace {

constexpr std::size_t kMaxEntityExpansions = 10000;
/// An entity can be as long as its document, so a long document gets fewer expansions.
constexpr std::size_t kMaxEntityBytes = 1 << 30;

/// Keeps Xerces initialised. Its own count is not safe between the GUI thread and the model thread.
class CXercesUse {
public:
    CXercesUse() { Acquire(); }
    ~CXercesUse() { Release(); }

    CXercesUse(const CXercesUse&) = delete;
    CXercesUse& operator=(const CXercesUse&) = delete;

    /// Throws what Xerces throws, and then counts no use.
    static void Acquire()
    {
        const Core::CAutoLock lock(GetLock());
        if (sUsers == 0)
            xercesc::XMLPlatformUtils::Initialize("en_US");
        ++sUsers;
    }

    static void Release()
    {
        const Core::CAutoLock lock(GetLock());
        if (--sUsers == 0)
            xercesc::XMLPlatformUtils::Terminate();
    }

private:
    static Core::ILock& GetLock()
    {
        static System::CCriticalSection lock;
        return lock;
    }

    static inline int sUsers = 0;
};

/// Thrown when a reading asks for more than its ration, to tell that from a system that has run out of memory.
struct SRationSpent : std::bad_alloc {};

/// The memory of one reader. Xerces does not count the entities that expand inside a DOCTYPE, but each of them takes a
/// large buffer, so running out of those ends any expansion. What Xerces then fails to free goes with this object.
class CRationedMemory final : public xercesc::MemoryManager {
public:
    MemoryManager* getExceptionMemoryManager() override { return xercesc::XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t iSize) override
    {
        if (iSize >= kLargeBlock && (mInUse + iSize > kMaxInUse || mHandedOut + iSize > kMaxHandedOut))
            throw SRationSpent();
        auto bytes = std::make_unique_for_overwrite<std::byte[]>(iSize);
        void* const address = bytes.get();
        mBlocks.emplace(address, SBlock{std::move(bytes), iSize});
        mInUse += iSize;
        mHandedOut += iSize;
        return address;
    }

    void deallocate(void* iAddress) override
    {
        if (const auto block = mBlocks.extract(iAddress))
            mInUse -= block.mapped().size;
    }

private:
    static constexpr std::size_t kLargeBlock = 64 << 10;
    static constexpr std::uint64_t kMaxInUse = kMaxXmlMemory;
    static constexpr std::uint64_t kMaxHandedOut = 2048ull << 20;

    struct SBlock {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };

    std::unordered_map<void*, SBlock> mBlocks;
    std::uint64_t mInUse = 0;
    std::uint64_t mHandedOut = 0;
};

CCharString Transcode(const XMLCh* iText)
{
    char* text = xercesc::XMLString::transcode(iText);
    const Core::TScopeExit release([&] { xercesc::XMLString::release(&text); });
    return text;
}

class CXMLNamedAttributes final : public CNamedAttributes {
public:
    void AddXmlAttribute(const XMLCh* iName, const XMLCh* iValue)
    {
        SetValue(Transcode(iName).GetText(), Transcode(iValue).GetText());
    }
};

class CSaxHandler final : public xercesc::DefaultHandler {
public:
    explicit CSaxHandler(IXmlListener& ioListener) : mListener(ioListener) {}

    void setDocumentLocator(const xercesc::Locator* iLocator) override { mLocator = iLocator; }

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* iName, const xercesc::Attributes& iAttributes) override
    {
        CXMLNamedAttributes attributes;
        for (XMLSize_t i = 0; i < iAttributes.getLength(); ++i)
            attributes.AddXmlAttribute(iAttributes.getQName(i), iAttributes.getValue(i));
        mStartLines.push_back(GetLine());
        mListener.OnXmlStart(Transcode(iName), attributes, GetLine());
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh* iName) override
    {
        if (!mStartLines.empty())
            mStartLines.pop_back();
        mListener.OnXmlEnd(Transcode(iName), GetLine());
    }

    // Only the text that entities expand to is counted: the document's own text is no larger than the document.
    void startEntity(const XMLCh*) override { ++mEntityDepth; }
    void endEntity(const XMLCh*) override { mEntityDepth -= mEntityDepth > 0; }
    void characters(const XMLCh*, XMLSize_t iLength) override { CountEntityText(iLength); }
    void ignorableWhitespace(const XMLCh*, XMLSize_t iLength) override { CountEntityText(iLength); }

    void warning(const xercesc::SAXParseException& iProblem) override { Report(EMessageType::kWarning, "", iProblem); }
    void error(const xercesc::SAXParseException& iProblem) override { Report(EMessageType::kError, "line ", iProblem); }
    void fatalError(const xercesc::SAXParseException& iProblem) override
    {
        Report(EMessageType::kError, "Fatal error line ", iProblem);
    }

private:
    int GetLine() const { return mLocator ? static_cast<int>(mLocator->getLineNumber()) : 0; }

    void CountEntityText(XMLSize_t iLength)
    {
        if (mEntityDepth > 0)
            mListener.OnXmlEntityText(iLength);
    }

    void Report(EMessageType iType, const char* iPrefix, const xercesc::SAXParseException& iProblem)
    {
        const CCharString line = Core::IntToCharString(static_cast<int>(iProblem.getLineNumber()));
        CCharString message = Transcode(iProblem.getMessage());
        // A tag left open is found only where its enclosing element ends, or where the file does: the message says
        // where it began too.
        const std::string_view text = message.GetView();
        if (!mStartLines.empty() && (text.find("end of tag") != text.npos || text.find("started tags") != text.npos))
            message += " (opened at line " + Core::IntToCharString(mStartLines.back()) + ")";
        mListener.OnXmlProblem(iType, iPrefix + line + ": " + message);
    }

    IXmlListener& mListener;
    /// Of the elements open, the innermost last.
    std::vector<int> mStartLines;
    const xercesc::Locator* mLocator = nullptr;
    int mEntityDepth = 0;
};

void RunReader(std::string_view iDocument, IXmlListener& ioListener)
{
    using xercesc::XMLUni;

    CRationedMemory memory;
    CSaxHandler handler(ioListener);
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(std::min(kMaxEntityExpansions, kMaxEntityBytes / (iDocument.size() + 1)));

    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader(&memory));
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    reader->setLexicalHandler(&handler);
    reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
    // Skins know no namespaces, and Xerces looks a prefix up through every open element, which makes a deep nesting
    // take time that grows with the square of its depth.
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesSchema, false);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);

    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(iDocument.data()), iDocument.size(), "skin",
                                      false, &memory);
    source.setCopyBufToStream(false);
    // Element by element, so that a listener which has seen enough ends the reading at once. A document that breaks
    // off before its first element has been reported and leaves no reading to reset: Xerces refuses that token.
    xercesc::XMLPScanToken token;
    if (!reader->parseFirst(source, token))
        return;
    while (!ioListener.HasReadEnough() && reader->parseNext(token)) {
    }
    reader->parseReset(token);
}

}  // namespace

CXmlLibraryUse::CXmlLibraryUse()
{
    try {
        CXercesUse::Acquire();
        mHeld = true;
    } catch (...) {
    }
}

CXmlLibraryUse::~CXmlLibraryUse()
{
    if (mHeld)
        CXercesUse::Release();
}

EXmlResult ReadXml(std::string_view iDocument, IXmlListener& ioListener)
{
    // Outside the try block, since an exception of Xerces needs Xerces for as long as it lives.
    std::optional<CXercesUse> xerces;
    try {
        xerces.emplace();
        RunReader(iDocument, ioListener);
        return EXmlResult::kRead;
    } catch (const SRationSpent&) {
        return EXmlResult::kTooLarge;
    } catch (const xercesc::OutOfMemoryException&) {
        return EXmlResult::kOutOfMemory;
    } catch (const std::bad_alloc&) {
        return EXmlResult::kOutOfMemory;
    } catch (...) {
        return xerces ? EXmlResult::kInternalError : EXmlResult::kNotInitialised;
    }
}

}  // namespace Vireo::SkinEngine
