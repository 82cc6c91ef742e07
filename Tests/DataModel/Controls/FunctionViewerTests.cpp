/*
 * Checks that curve and surface viewers turn positions into values on the input axes, evaluate the
 * function there and turn the result into a position on the output axis. The axis configs follow
 * the descriptors of the connected object, and a change to a mapping is announced by the viewer as
 * well. Event counters are read with Take, which resets them, so a count covers the steps since
 * the last reading.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/Math/Functions.h"
#include "Vireo/Math/FunctionsLibrary.h"

namespace Vireo::Testing {

namespace {

using DataModel::Controls::CCurveViewer;
using DataModel::Controls::CSurfaceViewer;

/// Remembers where it was asked, and answers a tenth of it.
class CProbe final : public Math::TFunctionObject<CProbe> {
public:
    static constexpr const char* kClassId = "probe";

    float Evaluate(float iX) const override
    {
        mLastX = iX;
        return iX / 10;
    }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(Serialization::IReadDataStream&) override { return true; }

    // Mutable because Evaluate is const and still has to leave a trace for the test.
    mutable float mLastX = 0;
};

}  // namespace

TEST(CurveViewer, SamplesTheCurveThroughBothAxes)
{
    CCaptureCurve curve;
    curve.GetMutableInfo().GetMutableXInfo().CopyFrom(MakeParamInfo({.min = 20, .max = 20000}));
    curve.GetMutableInfo().GetMutableYInfo().CopyFrom(MakeParamInfo({.min = 0, .max = 4000}));
    const CProbe probe;
    curve.SetValue(probe);
    CCurveViewer viewer(curve);
    viewer.GetXAxisConfig().SetLogScale(true);

    // The curve holds its own copy of the probe, and that copy is the one evaluated. Reading
    // mLastX from the local probe would give 0.
    const auto& asked = dynamic_cast<const CProbe&>(curve.GetValue());
    // Halfway on a log axis is the geometric mean, sqrt(20 * 20000) = 632.46. The probe answers
    // 63.246, which is 0.0158 of the y range.
    EXPECT_NEAR(viewer.GetYPosition(0.5f, true), 632.46f / 10 / 4000, 1e-6f);
    EXPECT_NEAR(asked.mLastX, 632.46f, 0.01f);

    CEventCounter mapping(viewer.GetMappingChangedEventProvider());
    CEventCounter changed(viewer.GetChangedEventProvider());
    CEventCounter zoomed(viewer.GetZoomChangedEventProvider());
    const float before = viewer.GetYPosition(0.8f, true);
    viewer.GetYAxisConfig().SetReverse(true);
    EXPECT_FLOAT_EQ(viewer.GetYPosition(0.8f, true), 1 - before);
    EXPECT_EQ(mapping.Take(), 1);
    EXPECT_EQ(changed.Take(), 1);
    // The viewer is not vertical to begin with, so this write changes nothing and sends nothing.
    viewer.SetVertical(false);
    EXPECT_EQ(changed.Take(), 0);
    viewer.GetXAxisConfig().SetZoom(3);
    EXPECT_EQ(zoomed.Take(), 1);
    EXPECT_EQ(mapping.Take(), 1);
    EXPECT_EQ(changed.Take(), 1);
}

TEST(CurveViewer, MovesToAnotherCurve)
{
    CCaptureCurve first;
    CCaptureCurve second;
    second.GetMutableInfo().GetMutableXInfo().CopyFrom(MakeParamInfo({.min = 0, .max = 100}));
    CCurveViewer viewer(first);
    CEventCounter changed(viewer.GetChangedEventProvider());
    CEventCounter begun(viewer.GetBeginCaptureEventProvider());
    viewer.Connect(second);
    EXPECT_EQ(changed.Take(), 3) << "once per axis, then once more";
    EXPECT_FLOAT_EQ(viewer.GetXAxisConfig().PositionToValue(0.5f), 50);

    // Neither a new value nor a gesture on the curve left behind may reach the viewer.
    first.SetValue(Math::TFunction<Math::FunctionsLibrary::Square>());
    first.BeginCapture();
    EXPECT_EQ(changed.Take(), 0);
    EXPECT_EQ(begun.Take(), 0);
    second.BeginCapture();
    EXPECT_EQ(begun.Take(), 1);
    EXPECT_TRUE(viewer.IsCaptured());
}

TEST(SurfaceViewer, MapsThreeAxes)
{
    CCaptureSurface surface;
    surface.GetMutableInfo().GetMutableXInfo().CopyFrom(MakeParamInfo({.min = 0, .max = 2}));
    surface.GetMutableInfo().GetMutableYInfo().CopyFrom(MakeParamInfo({.min = 0, .max = 4}));
    surface.GetMutableInfo().GetMutableZInfo().CopyFrom(MakeParamInfo({.min = 0, .max = 3}));
    CSurfaceViewer viewer(surface);
    // The default surface is the average of its two variables: (1 + 2) / 2 on a z axis of 0..3.
    EXPECT_FLOAT_EQ(viewer.GetZPosition(0.5f, 0.5f, true), 0.5f);
    CEventCounter changed(viewer.GetChangedEventProvider());
    viewer.GetZAxisConfig().SetReverse(true);
    // The middle of an axis is its own mirror image, so this position cannot show the reversal.
    // The corner can: (2 + 4) / 2 = 3 is the top of the z axis, and it moves from 1 to 0.
    EXPECT_FLOAT_EQ(viewer.GetZPosition(0.5f, 0.5f, true), 0.5f);
    EXPECT_FLOAT_EQ(viewer.GetZPosition(1, 1, true), 0);
    EXPECT_EQ(changed.Take(), 1);
    surface.GetMutableInfo().GetMutableZInfo().SetMax(6);
    // The viewer follows the descriptor after construction: 3 is now half of 0..6, which reversed
    // is 0.5 again.
    EXPECT_FLOAT_EQ(viewer.GetZPosition(1, 1, true), 0.5f);
}

}  // namespace Vireo::Testing
