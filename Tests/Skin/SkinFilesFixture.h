#pragma once

#include "Tests/Support/Links.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"

#include <gtest/gtest.h>

namespace Vireo::SkinEngine::Testing {

/// A parser that reads skins in a folder of its own and traces what they reach: <A v="x"/> as "Ax", <IMAGE image="k"/>
/// as the picture found for it, "[k.png]", and <MASK image_mask="m"/> as the mask found for it.
struct SSkinFiles {
    SSkinFiles()
    {
        parser.SetRootElementName("SKIN");
        parser.SetElementOpenHandler("SKIN", [](auto&) { return true; });
        parser.SetElementOpenHandler("A", [this](const IConstNamedAttributes& iAttributes) {
            trace += "A" + GetTextAttribute(iAttributes, "v");
            return true;
        });
        parser.SetElementOpenHandler("IMAGE", [this](const IConstNamedAttributes& iAttributes) {
            trace += "[" + parser.GetFileAttributeByParts(iAttributes, {"image"}) + "]";
            return true;
        });
        parser.SetElementOpenHandler("MASK", [this](const IConstNamedAttributes& iAttributes) {
            trace += "[" + parser.GetSuffixedFileAttribute(iAttributes, {"image"}, {"_mask"}) + "]";
            return true;
        });
    }

    /// Removed before the folder.
    void Link(const Core::CCharString& iLink, const Core::CCharString& iTarget)
    {
        links.push_back(std::make_unique<::Vireo::Testing::CSymbolicLink>(folder.GetPath(iLink), iTarget));
        ASSERT_TRUE(links.back()->IsMade()) << iLink;
    }

    /// The trace, then the messages, each with the initial of its type; without the folder.
    std::string Read(const std::string& iContent, const Core::CCharString& iSkin)
    {
        trace.Empty();
        log.ClearAllMessages();
        parser.ClearFileExistsCache();
        parser.Parse(folder.Write(iSkin, "<SKIN>" + iContent + "</SKIN>"));
        Core::CCharString result = trace;
        for (const auto& [type, text] : log.GetEntries())
            result += std::string{'[', "EWI"[static_cast<int>(type)], ' '} + text + "]";
        result.ReplaceAll(folder.GetPath().GetText(), "");
        return result.GetText();
    }

    ::Vireo::Testing::CTempFolder folder;
    std::vector<std::unique_ptr<::Vireo::Testing::CSymbolicLink>> links;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{log};
    Core::CCharString trace;
};

}  // namespace Vireo::SkinEngine::Testing
