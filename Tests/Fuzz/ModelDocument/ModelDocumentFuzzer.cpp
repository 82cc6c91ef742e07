// Reads a MODEL document as a downloaded skin would be read, then moves what it built.
#include "Tests/Support/Fuzzing.h"
#include "Tests/Support/ManualTimers.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

#include <cstdint>

using namespace Vireo;
using Vireo::Testing::Require;
using namespace Vireo::SkinEngine;

namespace {

/// Every failure is told: a failed parse leaves an error in the log.
void Exercise(const Core::CCharString& iPath, bool iPreParse, Testing::CManualTimers& ioTimers)
{
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(&ioTimers, nullptr, &log);
    {
        CSkinParser parser(log, 64 << 10);
        CSkinModelFactory factory(log, parser, model);
        const bool parsed = iPreParse ? factory.PreParse(iPath) && factory.Parse(iPath) : factory.Parse(iPath);
        Require(parsed || log.GetMessagesCount(Core::EMessageType::kError) > 0);
    }

    // Values, counts and time move whatever the document built; the stored state goes back in.
    int moved = 0;
    for (const Core::CCharString& id : model.GetObjects().GetIds()) {
        Runtime::IDynamicObject* const object = model.GetObjects().FindObject(id);
        if (!object || ++moved > 64)
            continue;
        if (auto* param = object->Find<IParam>())
            param->SetValue(0.5f);
        if (auto* collection = object->Find<ICollection>()) {
            const int count = collection->GetCount();
            collection->SetCount(count / 2);
            collection->SetCount(count + 1);
        }
    }
    ioTimers.Advance(200);
    Serialization::CMemDataObject stored;
    Require(model.Serialize(stored));
    Require(model.DeSerialize(stored));
    model.ClearAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static const Testing::CTempFolder folder;
    static Testing::CManualTimers timers;
    const Core::CCharString path = folder.Write("model", std::string(iData, iData + iSize));
    Exercise(path, false, timers);
    Exercise(path, true, timers);
    return 0;
}
