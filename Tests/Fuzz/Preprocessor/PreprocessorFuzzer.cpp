#include "Tests/Support/Fuzzing.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"

#include <cstdint>

using namespace Vireo;
using namespace Vireo::SkinEngine;
using Vireo::Testing::Require;

// The input is a skin and, behind a '|', the file "part" that it may include.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static const Testing::CTempFolder folder;
    const std::string text(iData, iData + iSize);
    const std::size_t split = std::min(text.find('|'), text.size());
    folder.Write("part", text.substr(std::min(split + 1, text.size())));

    // A small allowance keeps each run short.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log, 256 << 10);
    parser.SetRootElementName("SKIN");

    int open = 0;
    parser.SetElementOpenHandler("A", [&](auto&) { return ++open > 0; });
    parser.SetElementCloseHandler("A", [&] {
        Require(--open >= 0);
        return true;
    });
    parser.SetElementOpenHandler("LIST", [&](const IConstNamedAttributes& iAttributes) {
        parser.StartRecordingContent(iAttributes);
        return true;
    });
    parser.SetElementCloseHandler("LIST", [&] {
        CNamedAttributes parameters;
        return !parser.StopRecordingContent(&parameters)->Instantiate(parameters, parser);
    });

    // A failure is never silent, and a success leaves nothing open.
    const bool succeeded = parser.Parse(folder.Write("skin", text.substr(0, split)));
    Require(succeeded ? open == 0
                      : log.GetMessagesCount(Core::EMessageType::kInformation) != log.GetAllMessagesCount());
    return 0;
}
