/*
 * Measures a function by serializing it into a stream that stores nothing and takes objects and
 * table bytes off a budget. Both entry points write the function itself as the root object, so it
 * counts as one, and then ask the stream whether the budget and the depth held out.
 */
#include "Vireo/SkinEngine/Formula/FunctionSize.h"

#include "Vireo/Core/ScopeExit.h"

namespace Vireo::SkinEngine {
namespace {

class CMeasuringStream final : public Serialization::IWriteDataStream {
public:
    CMeasuringStream(int iMaxObjects, int iMaxDepth) : mObjectsLeft(iMaxObjects), mDepthLeft(iMaxDepth) {}

    bool Fits() const { return mFits; }
    int GetObjectsLeft() const { return mObjectsLeft; }

    bool WriteObject(std::string_view, const Serialization::ISerialize& iObject) override
    {
        // With iMaxDepth 1 the root brings this to 0 and fits, while an object inside it brings it
        // to -1 and does not.
        const Core::TScopedValue deeper(mDepthLeft, mDepthLeft - 1);
        return Count(1) && iObject.Serialize(*this);
    }

    bool WriteData(std::string_view, std::span<const unsigned char> iData) override
    {
        // Rounds down: 1023 bytes cost nothing, 4096 cost as much as 4 objects.
        return Count(static_cast<int>(iData.size() / kBytesPerObject));
    }

    bool WriteString(std::string_view, const Core::CCharString&) override { return true; }
    bool WriteDouble(std::string_view, double) override { return true; }
    bool WriteFloat(std::string_view, float) override { return true; }
    bool WriteInt(std::string_view, int) override { return true; }
    bool WriteBool(std::string_view, bool) override { return true; }

private:
    static constexpr std::size_t kBytesPerObject = 1024;

    bool Count(int iObjects)
    {
        // mFits is tested first, so after one failure nothing more is subtracted and the answer
        // stays false, even if an object writes on.
        mFits = mFits && mDepthLeft >= 0 && (mObjectsLeft -= iObjects) >= 0;
        return mFits;
    }

    int mObjectsLeft;
    int mDepthLeft;
    bool mFits = true;
};

}  // namespace

bool FitsLimits(const Serialization::ISerialize& iFunction, int iMaxObjects, int iMaxDepth)
{
    CMeasuringStream stream(iMaxObjects, iMaxDepth);
    stream.WriteObject({}, iFunction);
    return stream.Fits();
}

int CountObjects(const Serialization::ISerialize& iFunction, int iMaxObjects, int iMaxDepth)
{
    CMeasuringStream stream(iMaxObjects, iMaxDepth);
    stream.WriteObject({}, iFunction);
    return stream.Fits() ? iMaxObjects - stream.GetObjectsLeft() : iMaxObjects + 1;
}

}  // namespace Vireo::SkinEngine
