/*
 * Checks two XML libraries with small documents: Xerces must decode Latin-1 text to UTF-16 and
 * throw on mismatched tags, and TinyXML must parse and print through std::string.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <string_view>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

// Xerces must be initialized before its first use and terminated after its last; ReadText destroys
// its reader before it returns, thus within this scope.
class CXercesScope {
public:
    CXercesScope() { xercesc::XMLPlatformUtils::Initialize(); }
    ~CXercesScope() { xercesc::XMLPlatformUtils::Terminate(); }
};

class CTextCollector : public xercesc::DefaultHandler {
public:
    // A parser may deliver one run of text in several pieces, so they are appended.
    void characters(const XMLCh* iText, XMLSize_t iLength) override { mText.append(iText, iText + iLength); }

    std::u16string mText;
};

std::u16string ReadText(std::string_view iDocument)
{
    CTextCollector collector;
    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setContentHandler(&collector);
    // DefaultHandler throws the exception it is given for a fatal error, which is how malformed
    // input reaches the caller.
    reader->setErrorHandler(&collector);
    reader->parse(xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(iDocument.data()), iDocument.size(), ""));
    return collector.mText;
}

TEST(Toolchain, XercesDecodesTextAndThrowsOnMalformedInput)
{
    const CXercesScope xerces;
    EXPECT_TRUE(ReadText("<?xml version='1.0' encoding='ISO-8859-1'?><a>caf\xE9</a>") == u"caf\u00E9");
    EXPECT_THROW(ReadText("<a></b>"), xercesc::SAXParseException);
}

TEST(Toolchain, TinyXmlWorksWithStandardStrings)
{
    TiXmlDocument document;
    document.Parse("<band gain='6'/>");
    std::string printed;
    printed << document;
    // Printing puts the value in double quotes and a space before the closing slash.
    EXPECT_EQ(printed, "<band gain=\"6\" />");
}

}  // namespace
