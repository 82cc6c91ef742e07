// Restores the stored state of a skin model from a text, as a preset or a host project hands it over.
#include "Tests/Support/Fuzzing.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/Serialization/XmlDataObject.h"
#include "Vireo/SkinEngine/Model/ModelFiles.h"

#include <cstdint>

using namespace Vireo;
using Vireo::Testing::Require;
using namespace Vireo::SkinEngine;

namespace {

// The parts lean on each other, so a restored count reaches far: band starts with 2 items and may
// grow to 8, its items hold a nested collection of up to 4 points, and the FOREACH makes copies
// for the items of band. The last link starts at band[3].gain, an item beyond the first 2, and
// with the link from gain inside the collection it closes a ring.
constexpr const char* kModel =
    "<MODEL>"
    "<PARAM id='gain' min='-12' max='12' persistent='true'/>"
    "<STRING id='title' default='eq' persistent='true'/>"
    "<CURVE id='eq' persistent='true'/>"
    "<COLLECTION id='band' count='2' max_count='8' persistent='true'>"
    "<PARAM id='$item_id$.gain' max='1' persistent='true'/>"
    "<COLLECTION id='$item_id$.point' count='1' max_count='4' persistent='true'>"
    "<PARAM id='$item_id$.x' max='1' persistent='true'/></COLLECTION>"
    "<PARAM_LINK from='gain' to='$item_id$.gain' normalized='true'/>"
    "</COLLECTION>"
    "<FOREACH id='each' collection_id='band'><PARAM id='$item_id$.copy' max='1' persistent='true'/>"
    "<PARAM_LINK from='$band_item_id$.gain' to='$item_id$.copy'/></FOREACH>"
    "<PARAM_LINK from='band[3].gain' to='gain'/>"
    "</MODEL>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    // Made once for the whole process, as the model file is the same for every input.
    static const Testing::CTempFolder folder;
    static const Core::CCharString path = folder.Write("model.xml", kModel);

    Serialization::CXmlDataObject document("Preset");
    if (!document.LoadFromString({reinterpret_cast<const char*>(iData), iSize}))
        return 0;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    LoadSkinModelFile(log, path, model);
    // The result is not looked at: well-formed XML need not hold a state of this model, and the
    // checks below apply either way.
    model.DeSerialize(document);

    // Whatever it restored stays within bounds and is stored again as it is.
    const ICollection* const band = model.GetObjects().FindObject("band")->Find<ICollection>();
    // The 8 is the max_count of band in kModel; change both together.
    Require(band->GetCount() >= 0 && band->GetCount() <= 8);
    CSkinModel::CState first, second;
    model.GetState(first);
    model.SetState(first);
    model.GetState(second);
    // The sizes come first, because the loop indexes second by the size of first.
    Require(first.params.size() == second.params.size() &&
            first.collectionCounts.size() == second.collectionCounts.size());
    for (std::size_t i = 0; i < first.collectionCounts.size(); ++i)
        Require(first.collectionCounts[i].value == second.collectionCounts[i].value);
    return 0;
}
