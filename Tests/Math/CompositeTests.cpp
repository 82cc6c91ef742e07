/*
 * Checks that functions built from other functions evaluate correctly, and still do after cloning
 * or a trip through storage. Operands are either borrowed, like the shared instances below, or
 * owned by the composite. Most cases use operands whose order matters, so a swap in copying or
 * loading changes the result. The failing loads check what state an object is left in.
 */
#include "Tests/Math/Storage.h"
#include "Vireo/Math/Combinations.h"
#include "Vireo/Math/Compositions.h"
#include "Vireo/Math/Constants.h"
#include "Vireo/Math/Functions.h"
#include "Vireo/Math/Proxies.h"

using namespace Vireo::Math;
using namespace Vireo::Math::FunctionsLibrary;
using namespace Vireo::Testing;
using std::make_unique;

namespace {

const IFunction& kSquare = TFunction<Square>::GetStaticInstance();
const IFunction& kNegate = TFunction<Negate>::GetStaticInstance();
const IBinaryFunction& kDifference = TBinaryFunction<Difference>::GetStaticInstance();

// Builds the stored form of a non-null operand: the null flag, the type that selects the class,
// and the content.
std::string Typed(const std::string& iName, const char* iClassId, const std::string& iContent = "<content />")
{
    return Tag(iName, "<isNull>0</isNull>" + Tag("type", iClassId) + iContent);
}

template <class TAggregate>
float EvaluateAtThree(std::initializer_list<const IFunction*> iFunctions)
{
    TAggregate aggregate(static_cast<int>(iFunctions.size()));
    // The false flag passes the function as borrowed, since the shared instances must not be
    // deleted by the aggregate.
    for (int index = 0; const IFunction* function : iFunctions)
        aggregate.SetFunction(index++, {function, false});
    // The index is one past the last slot, so the call must change nothing; otherwise the expected
    // results would differ.
    aggregate.SetFunction(aggregate.GetCount(), kSquare);
    EXPECT_EQ(RoundTrip(aggregate)->Evaluate(3), aggregate.Evaluate(3));
    return aggregate.CloneAggregate()->Evaluate(3);
}

TEST(Aggregates, TakeTheirSlotsInOrderAndSkipNulls)
{
    // At 3 the operands give 9 and -3, so the sum is 6 and the difference 9 + 3 + 3 = 15. A null
    // in a later slot is skipped, but one in the first slot makes the product 0.
    EXPECT_EQ(EvaluateAtThree<TFunctionsOperation<Sum>>({&kSquare, &kNegate}), 6);
    EXPECT_EQ(EvaluateAtThree<TFunctionsOperation<Difference>>({&kSquare, &kNegate, &kNegate}), 15);
    EXPECT_EQ(EvaluateAtThree<TFunctionsOperation<Division>>({&kSquare, &kNegate}), -3);
    EXPECT_EQ(EvaluateAtThree<TFunctionsOperation<Product>>({&kSquare, nullptr, &kNegate}), -27);
    EXPECT_EQ(EvaluateAtThree<TFunctionsOperation<Product>>({nullptr, &kSquare}), 0);
    EXPECT_EQ(EvaluateAtThree<TFunctionsOperation<Product>>({}), 0);
    // Slots apply from first to last: squaring and then negating gives -9, while the reverse would
    // give 9. With no slots the argument comes back unchanged.
    EXPECT_EQ(EvaluateAtThree<CFunctionsComposition>({&kSquare, nullptr, &kNegate}), -9);
    EXPECT_EQ(EvaluateAtThree<CFunctionsComposition>({}), 3);
}

TEST(Aggregates, AFailedReadLeavesNoSlots)
{
    CFunctionsComposition source(2);
    source.SetFunction(0, kSquare);
    const std::string stored = Store(source);
    EXPECT_EQ(stored,
              Tag("functions", "<itemCount>2</itemCount>" + Typed("item0", "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}") +
                                   "<item1><isNull>1</isNull></item1>"));

    for (const std::string& items : {std::string(), WithItem(stored, "item1", ""), WithItem(stored, "itemCount", "-1"),
                                     WithItem(stored, "itemCount", "2147483647")}) {
        // The target starts with two slots, so a count of 0 shows that the failed load dropped
        // them.
        CFunctionsComposition target(source);
        EXPECT_FALSE(Load(target, items)) << items;
        EXPECT_EQ(target.GetCount(), 0);
    }
}

TEST(Composites, KeepTheOrderOfTheirOperandsThroughStorage)
{
    const auto& x = TBinaryFunction<X>::GetStaticInstance();
    // The first operand is the left one: 9 - (-3) = 12, where a swap would give -12.
    EXPECT_EQ(RoundTrip(CFunctionsCombination(kSquare, kNegate, kDifference))->Evaluate(3), 12);
    EXPECT_EQ(
        RoundTrip(CBinaryFunctionsCombination(x, make_unique<CConstantBinaryFunction>(2), kDifference))->Evaluate(7, 1),
        5);
    EXPECT_EQ(
        RoundTrip(CConstantsCombination(make_unique<CConstant>(6), make_unique<CConstant>(2), kDifference))->GetValue(),
        4);
    // The binary function runs first and the unary one takes its result: -(7 - 1) = -6.
    EXPECT_EQ(RoundTrip(CBinaryFunctionComposition(kNegate, kDifference))->Evaluate(7, 1), -6);
    EXPECT_EQ(RoundTrip(CConstantComposition(kSquare, make_unique<CConstant>(3)))->GetValue(), 9);
}

TEST(Composites, DefaultsStandInForMissingAndNullOperands)
{
    const std::string first = Typed("func1", kSquare.GetTypeId());
    // The second case names types of the wrong arity, a binary function for func2 and a unary one
    // for the combination. Explicit nulls are valid input, unlike missing items.
    const std::pair<std::string, bool> cases[] = {
        {first, false},
        {first + Typed("func2", kDifference.GetTypeId()) + Typed("combineFunction", kSquare.GetTypeId()), false},
        {first + "<func2><isNull>1</isNull></func2><combineFunction><isNull>1</isNull></combineFunction>", true},
    };
    for (const auto& [items, ok] : cases) {
        // The old operands would give -3 - (-3) = 0 at 3. The expected 6 fits the average of 9
        // from func1 and 3 from a func2 that returns its argument.
        CFunctionsCombination combination(kNegate, kNegate, kDifference);
        EXPECT_EQ(Load(combination, items), ok) << items;
        EXPECT_EQ(combination.Clone()->Evaluate(3), 6) << items;
    }

    CConstantComposition constant(kNegate, make_unique<CConstant>(3));
    EXPECT_FALSE(Load(constant, ""));
    EXPECT_EQ(constant.GetValue(), 0);
    EXPECT_EQ(CBinaryFunctionProxy().Evaluate(1, 2), 1.5f);
}

TEST(Proxy, FollowsABorrowedTargetWhileItsCloneDoesNot)
{
    CConstantFunction target(1);
    CFunctionProxy proxy;
    // An owned function goes in first, so that the borrowed target has to replace it.
    proxy.SetFunction(kSquare.Clone());
    proxy.SetFunction(target);
    const auto clone = proxy.Clone();
    // The proxy sees the new value through its reference, while the clone holds its own copy of
    // the target and still gives 1.
    target.SetValue(2);
    EXPECT_EQ(proxy.Evaluate(0), 2);
    EXPECT_EQ(clone->Evaluate(0), 1);
    EXPECT_EQ(Store(proxy),
              Typed("value", "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", "<content><value>2</value></content>"));
}

TEST(Proxy, TheDeepestChainThatLoadsCanBeUsed)
{
    // A level nests two elements, value and content, so the depth limit is halved after setting 3
    // aside for the rest.
    const int depth = (Vireo::Serialization::kMaxNestingDepth - 3) / 2;
    const std::string level = "<value><isNull>0</isNull>" + Tag("type", CFunctionProxy::kClassId) + "<content>";
    CFunctionProxy proxy;
    ASSERT_TRUE(
        Load(proxy, Repeat(level, depth) + Typed("value", kSquare.GetTypeId()) + Repeat("</content></value>", depth)));
    // Storing, loading and evaluating must each get through the whole chain to reach the square,
    // 9.
    EXPECT_EQ(RoundTrip(proxy)->Evaluate(3), 9);
}

}  // namespace
