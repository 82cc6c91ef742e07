/*
 * Joins the values of two operands through a function of two variables. The template holds the
 * operands, saves and loads them, and does the joining in Combine; the final classes only choose
 * which getter Combine calls, for curves, functions of two variables and constants.
 */
#pragma once

#include "Vireo/Math/Operand.h"

namespace Vireo::Math {

/// Two operands of one kind whose values a function of two variables joins.
template <class I>
class TNFunctionsCombination : public I {
public:
    TNFunctionsCombination() = default;
    TNFunctionsCombination(TFunctionHolder<I> iFirst, TFunctionHolder<I> iSecond,
                           TFunctionHolder<IBinaryFunction> iCombine)
        : mFirst(std::move(iFirst)), mSecond(std::move(iSecond)), mCombine(std::move(iCombine))
    {}

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        // Using &= instead of && lets the later operands be written even after one has failed,
        // while the result still reports the failure.
        bool ok = mFirst.Write(ioStream, "func1");
        ok &= mSecond.Write(ioStream, "func2");
        ok &= mCombine.Write(ioStream, "combineFunction");
        return ok;
    }

    bool DeSerialize(Serialization::IReadDataStream& ioStream) override
    {
        // The names must match those in Serialize. Here too a failure does not stop the remaining
        // reads.
        bool ok = mFirst.Read(ioStream, "func1");
        ok &= mSecond.Read(ioStream, "func2");
        ok &= mCombine.Read(ioStream, "combineFunction");
        return ok;
    }

protected:
    // Calls the given member function on both operands with the same arguments. If they yield 2
    // and 3 and the combining function multiplies, the result is 6.
    template <class TGetter, class... TArgs>
    float Combine(TGetter iGetValue, TArgs... iArgs) const
    {
        // Kept in a local so that the first operand is evaluated before the second; the order
        // matters if the combining function is not symmetric only for the arguments, which stay
        // first and second.
        const float first = (*mFirst.*iGetValue)(iArgs...);
        return mCombine->Evaluate(first, (*mSecond.*iGetValue)(iArgs...));
    }

private:
    TOperand<I> mFirst;
    TOperand<I> mSecond;
    TOperand<IBinaryFunction> mCombine;
};

/// y = h(f1(x), f2(x))
class CFunctionsCombination final : public TFunctionObject<CFunctionsCombination, TNFunctionsCombination<IFunction>> {
public:
    static constexpr const char* kClassId = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float iX) const override { return Combine(&IFunction::Evaluate, iX); }
};

/// z = h(f1(x, y), f2(x, y))
class CBinaryFunctionsCombination final
    : public TFunctionObject<CBinaryFunctionsCombination, TNFunctionsCombination<IBinaryFunction>> {
public:
    static constexpr const char* kClassId = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float iX, float iY) const override { return Combine(&IBinaryFunction::Evaluate, iX, iY); }
};

/// c = h(k1, k2)
class CConstantsCombination final : public TFunctionObject<CConstantsCombination, TNFunctionsCombination<IConstant>> {
public:
    static constexpr const char* kClassId = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";
    using TFunctionObject::TFunctionObject;

    // GetValue takes no arguments, so the pack in Combine is empty.
    float GetValue() const override { return Combine(&IConstant::GetValue); }
};

}  // namespace Vireo::Math
