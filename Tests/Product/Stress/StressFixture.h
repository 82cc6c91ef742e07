#pragma once

#include "Tests/Product/ProductFixture.h"

#include <objidl.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Tools::DXHost::Testing {

/// The 32-bit DLLs may run under an emulator: the heavy cases play fewer rounds there.
constexpr bool kEmulated = sizeof(void*) == 4;

inline int Rounds(int iNative, int iEmulated)
{
    return kEmulated ? iEmulated : iNative;
}

/// Every run of a stress test draws the same numbers; the seed is in each failure's trace.
class StressTest : public ProductTest {
protected:
    static constexpr std::uint32_t kSeed = 20261228;
    std::mt19937 mRandom{kSeed};

    int Uniform(int iLow, int iHigh) { return std::uniform_int_distribution<int>(iLow, iHigh)(mRandom); }
    float UniformFloat(float iLow, float iHigh) { return std::uniform_real_distribution<float>(iLow, iHigh)(mRandom); }
};

inline bool AllFinite(const std::vector<float>& iSamples)
{
    for (const float sample : iSamples)
        if (!std::isfinite(sample))
            return false;
    return true;
}

inline HRESULT LoadStateBytes(IUnknown* iPlugin, const std::vector<std::uint8_t>& iBytes)
{
    VireoExt::DXPlugin::DirectShow::TComPtr<IPersistStream> persist =
        VireoExt::DXPlugin::DirectShow::QueryInterfaceOf<IPersistStream>(iPlugin, IID_IPersistStream);
    VireoExt::DXPlugin::DirectShow::TComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
    ULONG written = 0;
    stream->Write(iBytes.data(), static_cast<ULONG>(iBytes.size()), &written);
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return persist->Load(stream.Get());
}

}  // namespace Tools::DXHost::Testing
