#pragma once

#include "Vireo/Core/MessageLog.h"
#include "Vireo/SkinEngine/Parser/Attributes.h"

namespace Vireo::SkinEngine {

/// Receives the elements and the errors of a document, in the process's code page. Text between elements is dropped.
class IXmlListener {
public:
    virtual ~IXmlListener() = default;
    virtual void OnXmlStart(const Core::CCharString& iName, INamedAttributes& ioAttributes, int iLine) = 0;
    virtual void OnXmlEnd(const Core::CCharString& iName, int iLine) = 0;
    /// The message starts with its line number. After a fatal one nothing follows, not even the outstanding ends.
    virtual void OnXmlProblem(Core::EMessageType iType, const Core::CCharString& iMessage) = 0;
    /// Characters between elements that an entity reference expanded to, which are dropped too but cost their reading.
    virtual void OnXmlEntityText(std::size_t iLength) = 0;
    /// Asked after every element: true ends the reading there, as a fatal error does, and the rest of the document is
    /// not even looked at.
    virtual bool HasReadEnough() const = 0;
};

/// kTooLarge: the document asked for more memory at once than one reading may take (kMaxXmlMemory).
enum class EXmlResult { kRead, kNotInitialised, kOutOfMemory, kTooLarge, kInternalError };

/// The memory that one reading may hold at once. An attribute takes twice its length in the reader.
constexpr std::size_t kMaxXmlMemory = 64 << 20;

/// Keeps Xerces set up while it lives, so that the documents read meanwhile skip setting it up and tearing it down
/// again, which takes tens of milliseconds under Wine. When Xerces cannot be set up, each reading tries again. Any
/// thread.
class CXmlLibraryUse {
public:
    CXmlLibraryUse();
    ~CXmlLibraryUse();
    CXmlLibraryUse(const CXmlLibraryUse&) = delete;
    CXmlLibraryUse& operator=(const CXmlLibraryUse&) = delete;

private:
    bool mHeld = false;
};

/// Reads a document with Xerces. Nothing outside the document is loaded, and its entities cannot expand without bound.
/// The reading ends at the first fatal error or when the listener has read enough. Any thread; a listener may read
/// another document meanwhile. What a listener throws ends up in the result.
EXmlResult ReadXml(std::string_view iDocument, IXmlListener& ioListener);

}  // namespace Vireo::SkinEngine
