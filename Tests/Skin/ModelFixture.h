#pragma once

#include "Tests/Support/ManualTimers.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Model/ModelFiles.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

#include <memory>
#include <string>

namespace Vireo::SkinEngine {

/// A model, read from MODEL documents that the test writes.
struct SModelDocument {
    /// Parse alone builds only what the document asks for; with the pre-parse first it builds everything.
    bool Load(const std::string& iContent, bool iPreParse = false)
    {
        log.ClearAllMessages();
        const Core::CCharString path = folder.Write("model.xml", "<MODEL>" + iContent + "</MODEL>");
        if (!iPreParse)
            return LoadSkinModelFile(log, path, model);
        CSkinParser parser(log);
        CSkinModelFactory factory(log, parser, model);
        return factory.PreParse(path) && factory.Parse(path);
    }

    /// Reads the MODEL document iContent with its objects charged to iBudget.
    bool LoadCharged(const std::string& iContent, const std::shared_ptr<CSkinBudget>& iBudget)
    {
        const Core::CCharString path = folder.Write("model.xml", "<MODEL>" + iContent + "</MODEL>");
        CSkinParser parser(log);
        CSkinModelFactory factory(log, parser, model);
        factory.SetBudget(iBudget);
        return factory.Parse(path);
    }

    template <class I>
    I* Find(const char* iName)
    {
        Runtime::IDynamicObject* const object = model.GetObjects().FindObject(iName);
        return object ? object->Find<I>() : nullptr;
    }

    IParam& Param(const char* iName)
    {
        IParam* const param = Find<IParam>(iName);
        if (!param)
            throw std::runtime_error(std::string("no parameter ") + iName);
        return *param;
    }

    /// The errors and warnings, one a line, without the information.
    std::string GetProblems() const
    {
        std::string problems;
        for (const auto& [type, text] : log.GetEntries()) {
            if (type != Core::EMessageType::kInformation)
                problems += std::string("EW"[static_cast<int>(type)] + std::string(" ")) + text.GetText() + "\n";
        }
        return problems;
    }

    Vireo::Testing::CTempFolder folder;
    Vireo::Testing::CManualTimers timers;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model{&timers, nullptr, &log};
};

}  // namespace Vireo::SkinEngine
