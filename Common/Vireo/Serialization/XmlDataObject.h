#pragma once

#include "Vireo/Core/Files.h"
#include "Vireo/Serialization/XmlBaseDataObject.h"

#include <memory>

class TiXmlDocument;

namespace Vireo::Serialization {

/// Owns a document, which starts as a declaration and an empty root.
class CXmlDocHolder {
protected:
    explicit CXmlDocHolder(const char* iRootName);
    ~CXmlDocHolder();

    const std::unique_ptr<TiXmlDocument> mDocument;
};

/// The form of all state that leaves the process. Loading accepts any root name; after a failed load the document is
/// empty, and every read and write fails.
class CXmlDataObject : private CXmlDocHolder, public CXmlBaseDataObject {
public:
    explicit CXmlDataObject(const char* iRootName);

    /// Without indentation or line breaks.
    bool SaveToString(Core::CCharString& oText) const;
    /// The text ends at its first zero byte, if it has one.
    bool LoadFromString(std::string_view iText);

    /// Indented. A failure leaves an existing file as it was.
    bool SaveToFile(const Core::CCharString& iPath) const;
    /// A byte order mark is remembered for SaveToFile. A file larger than iMaxSize bytes is refused.
    bool LoadFromFile(const Core::CCharString& iPath, std::size_t iMaxSize = Core::kMaxFileSize);
    /// What a file holds, read as LoadFromFile reads it, for a caller that tells a file it cannot read from damage.
    bool LoadFromFileContent(const std::string& iContent);

    /// The tag of the root element, as made or as loaded; "" after a failed load.
    const char* GetRootName() const;

private:
    void Unload();

    bool mHasByteOrderMark = false;
};

}  // namespace Vireo::Serialization
