/*
 * Checks CMediaParams from both of its sides: the COM interfaces a host calls and the owner that
 * hears of changes. Each test gets a four-entry parameter table and a fake filter, which answers
 * interface queries with the object under test and records its notifications. Values set directly,
 * moved by envelopes or reported through the callback are then compared with what the filter
 * recorded. Teardown detaches the object before releasing it, so that it cannot call the filter
 * afterwards.
 */
#include "VireoExt/DXPlugin/Com/MediaParams.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <thread>
#include <vector>

namespace VireoExt::DXPlugin {
namespace {

/// Stands for the filter: answers the four interfaces with the media parameters and counts the notifications.
class CFakeFilter : public IUnknown, public IMediaParamsOwner {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        // Each interface of the parameters is a separate base with its own table of operations, so
        // the cast has to pick the right one before the pointer becomes an IUnknown. IID_IUnknown
        // gives the filter itself, which keeps a single COM identity for both objects.
        IUnknown* answer = nullptr;
        if (iId == IID_IUnknown)
            answer = this;
        else if (iId == kIIDMediaParams)
            answer = static_cast<IMediaParams*>(params);
        else if (iId == kIIDMediaParamInfo)
            answer = static_cast<IMediaParamInfo*>(params);
        else if (iId == kIIDMediaParamsUICallback)
            answer = static_cast<IMediaParamsUICallback*>(params);
        *oObject = answer;
        if (!answer)
            return E_NOINTERFACE;
        answer->AddRef();
        return S_OK;
    }
    // The counts are constant because the fixture owns the filter as a plain member; a Release
    // never destroys it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void OnMediaParamChanged(int iIndex) override { changed.push_back(iIndex); }
    void ApplyParamsWhenIdle() override { ++applied; }

    CMediaParams* params = nullptr;
    std::vector<int> changed;
    int applied = 0;
};

class MediaParams : public testing::Test {
protected:
    void SetUp() override
    {
        // The first number sets the type: 0 is reported as a boolean and 1 as an integer. The last
        // three are minimum, maximum and default, so "Steps" runs from 0 to 10 and starts at 3.
        const SMediaParamDescription table[] = {
            {0, "Bypass", "", 0, 1, 0},
            {2, "Gain", "dB", -24, 24, 0},
            {1, "Steps", "", 0, 10, 3},
            {2, "OUT:Level", "dB", -90, 6, -90},
        };
        ASSERT_EQ(CMediaParams::Create(table, &filter, &filter, &filter.params), S_OK);
    }
    void TearDown() override
    {
        // A test may already have detached the object, so Detach has to bear a second call.
        filter.params->Detach();
        filter.params->Release();
    }

    CFakeFilter filter;
};

/// Calls an operation by its place in the table, as a host does.
template <class... TArgs>
HRESULT CallSlot(void* iInterface, int iSlot, TArgs... iArgs)
{
    using FOperation = HRESULT(STDMETHODCALLTYPE*)(void*, TArgs...);
    // A COM interface pointer points at the address of its operation table. Slots 0 to 2 hold the
    // IUnknown operations, so an interface's own begin at 3. The void pointer carries no type, so
    // callers must convert to the exact interface first, and the argument types must match the
    // operation's exactly, hence DWORD{1} and not 1.
    void** table = *static_cast<void***>(iInterface);
    return reinterpret_cast<FOperation>(table[iSlot])(iInterface, iArgs...);
}

TEST_F(MediaParams, OperationsSitInTheSlotsThatHostsCall)
{
    IMediaParams* params = filter.params;
    float value = -1;
    EXPECT_EQ(CallSlot(params, 4, DWORD{1}, 30.0f), S_OK) << "SetParam";
    EXPECT_EQ(CallSlot(params, 3, DWORD{1}, &value), S_OK) << "GetParam";
    // 30 lies above the maximum of "Gain", so it was accepted but limited to 24.
    EXPECT_EQ(value, 24);
    SEnvelopeSegment segment{0, 10'000'000, 0, 1, kCurveLinear, 0};
    EXPECT_EQ(CallSlot(params, 5, DWORD{0}, DWORD{1}, &segment), S_OK) << "AddEnvelope";
    // The range ends before it starts, at -1 against 0, and is refused.
    EXPECT_EQ(CallSlot(params, 6, DWORD{0}, RefTime{0}, RefTime{-1}), E_INVALIDARG) << "FlushEnvelope";
    EXPECT_EQ(CallSlot(params, 7, kTimeFormatReference, DWORD{0}), S_OK) << "SetTimeFormat";

    IMediaParamInfo* info = filter.params;
    DWORD count = 0;
    EXPECT_EQ(CallSlot(info, 3, &count), S_OK);
    EXPECT_EQ(count, 4u);
    SMediaParamInfo description{};
    EXPECT_EQ(CallSlot(info, 4, DWORD{2}, &description), S_OK);
    EXPECT_EQ(description.type, kParamInt);
    EXPECT_EQ(description.caps, 15u);
    EXPECT_EQ(description.neutralValue, 3);
    EXPECT_STREQ(description.label, L"Steps");

    IMediaParamsUICallback* callback = filter.params;
    DWORD index = 2;
    float changed = 7;
    EXPECT_EQ(CallSlot(callback, 4, &index, DWORD{1}, &changed), S_OK) << "ParamsChanged";
    EXPECT_EQ(filter.params->GetCurrentValue(2), 7);
    // Of the calls above, only ParamsChanged asks the filter to apply its parameters while idle;
    // the earlier SetParam leaves this count alone.
    EXPECT_EQ(filter.applied, 1);
}

TEST_F(MediaParams, DescribesBypassAndTheParametersFromTheirDescriptors)
{
    SMediaParamInfo bypass{};
    ASSERT_EQ(filter.params->GetParamInfo(0, &bypass), S_OK);
    EXPECT_EQ(bypass.type, kParamBool);
    EXPECT_EQ(bypass.caps, 1u);
    EXPECT_EQ(bypass.maxValue, 1);
    WCHAR* text = nullptr;
    ASSERT_EQ(filter.params->GetParamText(0, &text), S_OK);
    // The text is the name, the unit and an empty string, each with its own terminator. An empty
    // unit therefore gives six letters and three zeros, nine characters with the literal's own
    // terminator. A plain string comparison would stop at the first zero and miss the rest.
    EXPECT_EQ(std::wmemcmp(text, L"Bypass\0\0", 9), 0);
    CoTaskMemFree(text);
    ASSERT_EQ(filter.params->GetParamText(1, &text), S_OK);
    EXPECT_EQ(std::wmemcmp(text, L"Gain\0dB\0", 9), 0);
    CoTaskMemFree(text);
    EXPECT_EQ(filter.params->GetParamText(4, &text), E_INVALIDARG);

    float value = 1;
    EXPECT_EQ(filter.params->GetParam(0, &value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(filter.params->GetParam(2, &value), S_OK);
    EXPECT_EQ(value, 3) << "starts at the default";
    EXPECT_EQ(filter.params->GetParam(4, &value), E_INVALIDARG);
    EXPECT_EQ(filter.params->GetParam(0, nullptr), E_POINTER);
}

TEST_F(MediaParams, RefusesBadEnvelopesAndChangesNothing)
{
    SEnvelopeSegment segment{0, 100, std::nanf(""), 1, kCurveLinear, 0};
    EXPECT_EQ(filter.params->AddEnvelope(1, 1, &segment), E_INVALIDARG);
    EXPECT_EQ(filter.params->AddEnvelope(1, 1, nullptr), E_POINTER);
    EXPECT_EQ(filter.params->AddEnvelope(1, 0x10000000, &segment), E_INVALIDARG) << "a count past the address space";
    EXPECT_EQ(filter.params->AddEnvelope(9, 1, &segment), E_INVALIDARG);
    // With a count of zero there is nothing to read, so the null pointer that fails with a count
    // of 1 is accepted here.
    EXPECT_EQ(filter.params->AddEnvelope(1, 0, nullptr), S_OK);
    EXPECT_EQ(filter.params->SetParam(1, std::nanf("")), E_INVALIDARG);
    std::vector<std::int64_t> points;
    filter.params->CollectChangePoints(0, 1 << 30, points);
    // No change points over the whole range means that none of the refused calls left a segment
    // behind.
    EXPECT_TRUE(points.empty());
}

TEST_F(MediaParams, EnvelopesNotifyTheParametersTheyMove)
{
    SEnvelopeSegment segment{1'000'000, 2'000'000, 0, 6, kCurveLinear, 0};
    ASSERT_EQ(filter.params->AddEnvelope(1, 1, &segment), S_OK);
    std::vector<std::int64_t> points;
    filter.params->CollectChangePoints(0, 44100, points);
    // Envelope times count units of 100 ns: 1'000'000 is 0.1 s, or sample 4410 at 44100 Hz, and
    // 2'000'000 is sample 8820.
    EXPECT_EQ(points, (std::vector<std::int64_t>{4410, 8820}));
    filter.changed.clear();
    // Sample 6615 is halfway between 4410 and 8820, so the line from 0 to 6 gives 3. Only
    // parameter 1 is notified, and once.
    filter.params->UpdateValuesAt(6615);
    EXPECT_EQ(filter.changed, std::vector<int>{1});
    EXPECT_NEAR(filter.params->GetCurrentValue(1), 3, 1e-3);
}

TEST_F(MediaParams, CaptureMarksRangeAndOutlivesTheFilter)
{
    DWORD indexes[] = {1, 9};
    // Index 9 is outside the table, so the call fails, yet the valid index 1 before it is captured
    // all the same. It therefore still needs the matching end, with a count of 1 to leave out the
    // bad index.
    EXPECT_EQ(filter.params->ParamsBeginCapture(indexes, 2), E_FAIL);
    EXPECT_TRUE(filter.params->GetState(1).held);
    EXPECT_EQ(filter.params->ParamsEndCapture(indexes, 1), S_OK);

    // The host keeps a reference after the filter went.
    filter.params->AddRef();
    filter.params->Detach();
    IMediaParamInfo* info = nullptr;
    EXPECT_EQ(filter.params->QueryInterface(kIIDMediaParamInfo, reinterpret_cast<void**>(&info)), S_OK);
    info->Release();
    EXPECT_EQ(filter.params->SetParam(1, 2), S_OK);
    // The list was not cleared, so this also shows that the captures before the detach sent no
    // change.
    EXPECT_EQ(filter.changed.size(), 0u) << "nothing reaches the filter any more";
    filter.params->Release();
}

// The editor's thread reads the states to apply them while the host is not streaming, the streaming thread at every
// block; the count of reads loses none of theirs.
TEST_F(MediaParams, ReadsFromTwoThreadsAreAllCounted)
{
    constexpr unsigned kReads = 200'000;
    const unsigned before = filter.params->GetEnvelopeReads();
    const auto read = [&](int iIndex) {
        for (unsigned n = 0; n < kReads; ++n)
            filter.params->GetState(iIndex);
    };
    // The two threads read different parameters but share one counter, so an increment that was
    // not atomic could lose reads.
    std::thread editor(read, 1);
    read(2);
    editor.join();
    // Unsigned subtraction gives the right difference, 400'000, even if the counter wraps between
    // the readings.
    EXPECT_EQ(filter.params->GetEnvelopeReads() - before, 2 * kReads);
}

}  // namespace
}  // namespace VireoExt::DXPlugin
