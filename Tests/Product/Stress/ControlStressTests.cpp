/*
 * Puts the filter under random load and checks that it neither breaks nor loses its state. One
 * test streams sound while two threads run Automate and a third saves and loads the state; the
 * threads share one plug-in, a stop flag and atomic counters that are judged after they have been
 * joined. The other feeds damaged state streams to one instance and compares its saved bytes
 * before and after each load. Random choices derive from the fixture's seed, which the traces
 * print so that a failure can be tied to it.
 */
#include "Tests/Product/Stress/StressFixture.h"

#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

namespace DX = VireoExt::DXPlugin;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

class ControlStress : public StressTest {};

// Bad arguments are sent on purpose, so a refusal is as good as success. Any code outside this
// list counts as unexpected.
bool IsExpectedResult(HRESULT iResult)
{
    return iResult == S_OK || iResult == S_FALSE || iResult == E_INVALIDARG || iResult == E_POINTER ||
           iResult == E_FAIL;
}

/// Random host automation on one instance: values in and far out of range, NaN, envelopes of every curve with
/// times in any order, flushes of any range, and bad indexes.
void Automate(IUnknown* iPlugin, const std::vector<SParam>& iParams, std::uint32_t iSeed,
              const std::atomic<bool>& iStop, std::atomic<int>& oCalls, std::atomic<int>& oUnexpected)
{
    // COM is initialized for each thread separately. The block below makes sure that params is
    // released before CoUninitialize.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
        TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(iPlugin, DX::kIIDMediaParams);
        // Each thread has its own engine, since a shared one would itself be a data race. The
        // caller adds the thread's number to the seed, so the two threads draw different
        // sequences.
        std::mt19937 random(iSeed);
        const auto uniform = [&](int iLow, int iHigh) {
            return std::uniform_int_distribution<int>(iLow, iHigh)(random);
        };
        // About one value in 21 is NaN. The others reach a full span beyond either end: a range of
        // -10 to 10 gives values from -30 to 30.
        const auto value = [&](const SParam& iParam) {
            if (uniform(0, 20) == 0)
                return std::numeric_limits<float>::quiet_NaN();
            const float span = iParam.max - iParam.min;
            return std::uniform_real_distribution<float>(iParam.min - span, iParam.max + span)(random);
        };
        const DX::ESegmentCurve curves[] = {DX::kCurveJump, DX::kCurveLinear, DX::kCurveSquare, DX::kCurveInverseSquare,
                                            DX::kCurveSine};
        while (!iStop) {
            const int count = static_cast<int>(iParams.size());
            // About one index in 31 lies past the end: with 10 parameters it is between 10 and 13.
            // The param used for the value range is clamped to the last one, so iParams isn't read
            // out of bounds.
            const int index = uniform(0, 30) == 0 ? count + uniform(0, 3) : uniform(0, count - 1);
            const SParam& param = iParams[std::min(index, count - 1)];
            HRESULT result = S_OK;
            switch (uniform(0, 3)) {
            case 0:
                result = params->SetParam(static_cast<DWORD>(index), value(param));
                break;
            case 1: {
                DX::SEnvelopeSegment segments[4];
                const int segmentCount = uniform(1, 4);
                for (int s = 0; s < segmentCount; ++s) {
                    // Each start is drawn on its own, so segments may overlap or come in any
                    // order. An end may lie up to 1000 units before its start, and now and then
                    // the curve carries an extra bit, 0x100.
                    const DX::RefTime start = uniform(-1'000'000, 30'000'000);
                    segments[s] = {start,
                                   start + uniform(-1000, 5'000'000),
                                   value(param),
                                   value(param),
                                   curves[uniform(0, 4)] | (uniform(0, 10) == 0 ? 0x100u : 0u),
                                   0};
                }
                result = params->AddEnvelope(static_cast<DWORD>(index), static_cast<DWORD>(segmentCount), segments);
                break;
            }
            case 2: {
                const DX::RefTime start = uniform(0, 30'000'000);
                // One flush in six addresses all parameters at once, and the end of the range may
                // come before its start.
                result = params->FlushEnvelope(uniform(0, 5) == 0 ? DX::kAllParams : static_cast<DWORD>(index), start,
                                               start + uniform(-100, 10'000'000));
                break;
            }
            default: {
                float read = 0;
                result = params->GetParam(static_cast<DWORD>(index), &read);
                // Values out of range and NaN are sent in all the time, so a successful read must
                // still return a finite number.
                if (result == S_OK && !std::isfinite(read))
                    ++oUnexpected;
            }
            }
            ++oCalls;
            if (!IsExpectedResult(result))
                ++oUnexpected;
        }
    }
    CoUninitialize();
}

TEST_F(ControlStress, AutomationFromTwoThreadsAndStateFromAThirdWhileStreaming)
{
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        SCOPED_TRACE(std::string(dll->file) + ", seed " + std::to_string(kSeed));
        CPluginGraph graph;
        std::string error;
        ASSERT_TRUE(graph.CreatePlugin(dll->filter, error)) << error;
        const std::vector<SParam> params = graph.GetParams();
        ASSERT_FALSE(params.empty());
        HRESULT saved = E_FAIL;
        const std::vector<std::uint8_t> initial = SaveStateBytes(graph.GetPlugin(), saved);
        ASSERT_EQ(saved, S_OK);

        const SWaveFormat format{dll->channels, 44100, 32, true};
        // 44100 / 64 Hz gives a period of exactly 64 samples.
        const SWave tone = MakeSine(format, 44100 / 64.0, 0.5f, Rounds(3, 1) * 44100);
        ASSERT_TRUE(graph.Connect(tone, nullptr, Uniform(16, 2048), error)) << error;

        std::atomic<bool> stop = false;
        std::atomic<int> calls = 0, unexpected = 0, states = 0, failedStates = 0;
        std::vector<std::thread> threads;
        // std::thread copies its arguments, so params, the flag and the counters are wrapped to be
        // passed by reference. They are locals of this loop and must outlive the threads, which
        // the join below ensures.
        for (int t = 0; t < 2; ++t)
            threads.emplace_back(Automate, graph.GetPlugin(), std::cref(params), kSeed + t, std::cref(stop),
                                 std::ref(calls), std::ref(unexpected));
        threads.emplace_back([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            std::vector<std::uint8_t> state = initial;
            while (!stop) {
                HRESULT result = S_OK;
                // Only this thread changes states, so saves and loads strictly alternate, starting
                // with a save. Each load brings back the state saved just before, while the other
                // threads go on changing parameters.
                if (states % 2 == 0)
                    state = SaveStateBytes(graph.GetPlugin(), result);
                else
                    result = LoadStateBytes(graph.GetPlugin(), state);
                ++states;
                if (result != S_OK)
                    ++failedStates;
            }
            CoUninitialize();
        });
        // The result is kept and checked only after the threads are joined. An ASSERT that
        // returned earlier would destroy running threads, which ends the whole process.
        const bool played = graph.Play(error);
        stop = true;
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_TRUE(played) << error;
        const std::vector<float> output = ToFloats(graph.TakeOutput());
        EXPECT_EQ(output.size(), ToFloats(tone).size());
        EXPECT_TRUE(AllFinite(output));
        // These minimum counts show that the threads really worked during playback; otherwise the
        // zero counts of failures would mean little.
        EXPECT_GT(calls, 100);
        EXPECT_EQ(unexpected, 0) << "of " << calls << " calls";
        EXPECT_GT(states, 4);
        EXPECT_EQ(failedStates, 0) << "of " << states << " saves and loads";

        // Whatever the threads left, it saves and restores whole in a new instance.
        const std::vector<std::uint8_t> last = SaveStateBytes(graph.GetPlugin(), saved);
        ASSERT_EQ(saved, S_OK);
        CPluginGraph other;
        ASSERT_TRUE(other.CreatePlugin(dll->filter, error)) << error;
        ASSERT_EQ(LoadStateBytes(other.GetPlugin(), last), S_OK);
        EXPECT_EQ(SaveStateBytes(other.GetPlugin(), saved), last);
    }
}

/// The stream's bytes after the version field and the length.
constexpr std::size_t kTextStart = 28;

TEST_F(ControlStress, TruncatedMutatedAndRandomStatesFailOrLoadAndAFailedLoadChangesNothing)
{
    CPluginGraph source, target;
    std::string error;
    ASSERT_TRUE(source.CreatePlugin(kStereo.filter, error) && target.CreatePlugin(kStereo.filter, error)) << error;
    // Random values in every parameter make the good state differ from the one a new instance
    // starts with.
    for (const SParam& param : source.GetParams())
        source.SetParam(param.index, UniformFloat(param.min, param.max));
    HRESULT result = E_FAIL;
    const std::vector<std::uint8_t> good = SaveStateBytes(source.GetPlugin(), result);
    ASSERT_EQ(result, S_OK);
    ASSERT_GT(good.size(), kTextStart + 16);

    // The state the target should hold at any moment. It is replaced whenever a mutated stream is
    // accepted.
    std::vector<std::uint8_t> before = SaveStateBytes(target.GetPlugin(), result);
    int loaded = 0, refused = 0;
    const int rounds = Rounds(400, 80);
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::uint8_t> bytes = good;
        const int kind = Uniform(0, 5);
        switch (kind) {
        case 0:
            // The new size is at most one byte less than the original, so something is missing
            // each time.
            bytes.resize(static_cast<std::size_t>(Uniform(0, static_cast<int>(good.size()) - 1)));
            break;
        case 1:
            // Two flips may hit the same bit and cancel out, so a stream of this kind may turn out
            // intact and load.
            for (int flips = Uniform(1, 8); flips > 0; --flips)
                bytes[static_cast<std::size_t>(Uniform(0, static_cast<int>(bytes.size()) - 1))] ^=
                    static_cast<std::uint8_t>(1 << Uniform(0, 7));
            break;
        case 2: {
            // Bytes inside the text, replaced by characters that XML gives meaning to.
            const char specials[] = "<>&\"'=/ \n0-9.e;#x";
            // sizeof counts the terminator, so subtracting 2 gives the index of the last real
            // character: 18 - 2 = 16.
            for (int changes = Uniform(1, 4); changes > 0; --changes)
                bytes[static_cast<std::size_t>(Uniform(kTextStart, static_cast<int>(bytes.size()) - 1))] =
                    static_cast<std::uint8_t>(specials[Uniform(0, sizeof specials - 2)]);
            break;
        }
        case 3: {
            // Lengths of nothing, of one byte, at the signed and unsigned limits, and 1 to 64
            // bytes more than the stream holds after its header.
            const std::uint32_t lengths[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF,
                                             static_cast<std::uint32_t>(good.size() - kTextStart + Uniform(1, 64))};
            const std::uint32_t length = lengths[Uniform(0, 4)];
            for (int i = 0; i < 4; ++i)
                bytes[24 + i] = static_cast<std::uint8_t>(length >> (8 * i));
            break;
        }
        case 4:
            // Size 0 is possible, so an empty stream is among these.
            bytes.resize(static_cast<std::size_t>(Uniform(0, 600)));
            for (std::uint8_t& byte : bytes)
                byte = static_cast<std::uint8_t>(Uniform(0, 255));
            break;
        // Changes the low byte of each of the twelve UTF-16 units and leaves the high bytes alone.
        // Index 16 picks the literal's terminator, so a zero unit can occur as well.
        default:
            // A version field of other digits and ends, then the good rest.
            for (int i = 0; i < 24; i += 2)
                bytes[i] = static_cast<std::uint8_t>("0123456789- \t\r\nx"[Uniform(0, 16)]);
            break;
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", mutation " + std::to_string(kind) + ", seed " +
                     std::to_string(kSeed));
        // Either outcome is allowed for a mutated stream. What counts is that a refused one leaves
        // the saved bytes as they were and that the instance can still save.
        const HRESULT load = LoadStateBytes(target.GetPlugin(), bytes);
        const std::vector<std::uint8_t> after = SaveStateBytes(target.GetPlugin(), result);
        ASSERT_EQ(result, S_OK) << "the instance still saves";
        if (FAILED(load)) {
            ++refused;
            EXPECT_EQ(after, before) << "a failed load changed the state";
        } else {
            ++loaded;
            before = after;
        }
    }
    // More than half must be refused, at least 201 of 400 rounds, so a loader that accepts nearly
    // everything fails here.
    EXPECT_GT(refused, rounds / 2);
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);

    // After all the damaged streams the same instance must still take the good state, save it back
    // byte for byte and play sound.
    ASSERT_EQ(LoadStateBytes(target.GetPlugin(), good), S_OK);
    EXPECT_EQ(SaveStateBytes(target.GetPlugin(), result), good);
    const SWaveFormat format{2, 44100, 16, false};
    ASSERT_TRUE(target.Connect(MakeSine(format, 1000, 0.5f, 8192), nullptr, 512, error)) << error;
    ASSERT_TRUE(target.Play(error)) << error;
    EXPECT_TRUE(AllFinite(ToFloats(target.TakeOutput())));
}

}  // namespace
}  // namespace Tools::DXHost::Testing
