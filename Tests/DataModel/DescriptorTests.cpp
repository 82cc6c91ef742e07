/*
 * Checks the descriptors that give parameters, strings, curves and surfaces their names, ranges
 * and defaults. The tests cover null texts, the number of change events, independent copies and
 * setting a descriptor from its own contents. Curves and surfaces contain axis descriptors and
 * pass their changes on, so one listener on the outer object hears edits made to an axis.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Descriptors/ProductInfo.h"

namespace Vireo::Testing {

TEST(Descriptors, OnlyPlainObjectsTurnNullTextsIntoEmptyOnes)
{
    EXPECT_STREQ(CObjectInfo(nullptr).GetName(), "");

    CParamInfo param(nullptr);
    EXPECT_STREQ(param.GetUnit(), "");
    param.SetUnit(nullptr);
    const CParamInfo copy(param);
    // A parameter descriptor keeps null as null, even through a copy, so whoever reads its texts
    // has to be ready for it.
    EXPECT_EQ(copy.GetName(), nullptr);
    EXPECT_EQ(copy.GetUnit(), nullptr);

    const CProductInfo original("EQ", nullptr, "(c)", "Nine bands");
    // The cast selects the constructor that reads through the interface; without it the ordinary
    // copy constructor would be tested.
    const CProductInfo product(static_cast<const IConstProductInfo&>(original));
    EXPECT_EQ(product.GetVersion(), nullptr);
    EXPECT_STREQ(product.GetCopyright(), "(c)");
    EXPECT_STREQ(product.GetComment(), "Nine bands");
}

TEST(Descriptors, NumbersNotifyOnChangeAndTextsAlways)
{
    // Every setter runs twice with the same argument on a fresh descriptor. A real change of a
    // number counts once, and a maximum of 0 is no change at all. NaN differs even from itself, so
    // it counts twice. Texts, converters and assignments are not compared, and StoreName stays
    // silent by design of its contract here.
    const std::pair<void (*)(CParamInfo&), int> countsForTwoCalls[] = {
        {[](CParamInfo& ioInfo) { ioInfo.SetMin(1); }, 1},
        {[](CParamInfo& ioInfo) { ioInfo.SetMax(0); }, 0},
        {[](CParamInfo& ioInfo) { ioInfo.SetDefault(kNaN); }, 2},
        {[](CParamInfo& ioInfo) { ioInfo.SetType(kBooleanParam); }, 1},
        {[](CParamInfo& ioInfo) { ioInfo.SetName(""); }, 2},
        {[](CParamInfo& ioInfo) { ioInfo.SetUnit(""); }, 2},
        {[](CParamInfo& ioInfo) { ioInfo.SetComment(""); }, 2},
        {[](CParamInfo& ioInfo) { ioInfo.SetValueToText(nullptr); }, 2},
        {[](CParamInfo& ioInfo) { ioInfo = CParamInfo(); }, 2},
        {[](CParamInfo& ioInfo) { ioInfo.StoreName("quiet"); }, 0},
    };
    for (const auto& row : countsForTwoCalls) {
        CParamInfo info;
        CEventCounter changes(info.GetInfoChangedEventProvider());
        row.first(info);
        row.first(info);
        EXPECT_EQ(changes.GetCount(), row.second) << "row " << &row - countsForTwoCalls;
    }
}

TEST(Descriptors, ACopyHasEveryFieldAndNoListener)
{
    CParamInfo original = MakeParamInfo({"Shape", kIntegerParam, -1, 2, 1, "steps", "Notch;Sym"});
    original.SetComment("How bands meet");
    CEventCounter changes(original.GetInfoChangedEventProvider());

    CParamInfo copy(original);
    copy.CopyFrom(copy);
    EXPECT_EQ(changes.GetCount(), 0);
    // Dropping the original's converter must leave the copy able to convert, which the last check
    // of this test relies on.
    original.SetValueToText(nullptr);

    EXPECT_STREQ(copy.GetName(), "Shape");
    EXPECT_STREQ(copy.GetComment(), "How bands meet");
    EXPECT_STREQ(copy.GetUnit(), "steps");
    EXPECT_EQ(std::tuple(copy.GetType(), copy.GetMin(), copy.GetDefault(), copy.GetMax()),
              std::tuple(kIntegerParam, -1.0f, 1.0f, 2.0f));
    // This list counts from 0 and not from the minimum of -1, so 0 is Notch and 1 is Sym.
    EXPECT_EQ(copy.GetValueToText().ValueToText(1), "Sym");
}

TEST(Descriptors, CanBeSetFromTheirOwnContents)
{
    CParamInfo info("A name that is too long to be stored in place");
    // The new name lies inside the old one's storage, so it has to be copied before that storage
    // is released.
    info.SetName(info.GetName() + 2);
    EXPECT_STREQ(info.GetName(), "name that is too long to be stored in place");

    auto converter = std::make_unique<CEnumToText>(0, "Off;On");
    IParamValueToText* const same = converter.get();
    info.SetValueToText(std::move(converter));
    // The descriptor already holds this converter. Deleting the old one before taking the new one
    // would leave a dangling pointer.
    info.SetValueToText({same, true});
    EXPECT_EQ(info.GetValueToText().ValueToText(1), "On");

    CCurveInfo curve;
    curve.GetMutableYInfo().SetDefault(3);
    curve.SetDefaultCurve(curve.GetDefaultCurve());
    curve.CopyFrom(curve);
    EXPECT_EQ(curve.GetDefaultCurve().Evaluate(0), 3);
}

TEST(Descriptors, AStringCopyTakesTheDefaultTextWithOneNotification)
{
    CStringInfo source("Title");
    source.SetDefaultValue("Untitled");
    CStringInfo copy;
    CEventCounter changes(copy.GetInfoChangedEventProvider());
    copy.CopyFrom(source);
    EXPECT_STREQ(copy.GetName(), "Title");
    EXPECT_STREQ(copy.GetDefaultValue(), "Untitled");
    // Name and default text both change, but listeners hear of it once, when the copy is complete.
    EXPECT_EQ(changes.GetCount(), 1);
}

TEST(Descriptors, CurvesAndSurfacesReportChangesOfTheirAxes)
{
    CCurveInfo curve;
    CEventCounter curveChanges(curve.GetInfoChangedEventProvider());
    EXPECT_EQ(curve.GetDefaultCurve().Evaluate(1), 0);
    curve.GetMutableYInfo().SetDefault(5);
    // Until a default curve is set, it is a constant at the default of the y axis.
    EXPECT_EQ(curve.GetDefaultCurve().Evaluate(1), 5);
    EXPECT_EQ(curveChanges.Take(), 1);

    CCurveInfo other;
    other.SetXInfo(CParamInfo("Frequency"));
    other.SetDefaultCurve(Math::CConstantFunction(7));
    curve = other;
    EXPECT_EQ(curveChanges.Take(), 1);
    EXPECT_STREQ(curve.GetXInfo().GetName(), "Frequency");
    // The axis still reports its change after the assignment, but the curve of 7 that came with it
    // no longer follows the y default.
    curve.GetMutableYInfo().SetDefault(2);
    EXPECT_EQ(curveChanges.Take(), 1);
    EXPECT_EQ(curve.GetDefaultCurve().Evaluate(1), 7);

    CSurfaceInfo surface;
    CEventCounter surfaceChanges(surface.GetInfoChangedEventProvider());
    surface.GetMutableXInfo().SetMin(-1);
    surface.SetYInfo(CParamInfo());
    surface.GetMutableZInfo().SetMin(-1);
    // One event per axis, whether the axis is edited in place or replaced as a whole.
    EXPECT_EQ(surfaceChanges.GetCount(), 3);
}

}  // namespace Vireo::Testing
