#pragma once

#include "Vireo/Audio/DSP/ParamsValues.h"

#include <array>
#include <vector>

namespace Vireo::Audio::DSP {

/// Every function of the variations below: the thread that builds or reads the block, one at a time; takes no lock.
///
/// How the parameters move during one block, as a Taylor series in the frame offset t:
///
///     value(t) = order0 + order1 * t + order2 * t * t / 2
///
/// With no order nothing has changed, and with one the values hold for the whole block. The block after a ramp always
/// carries at least one order, which tells the filter exactly where the ramp ended.
class IParamsVariations {
public:
    virtual ~IParamsVariations() = default;

    /// The number of orders in this block.
    virtual int GetVariationsCount() const = 0;
    /// Null for an order that does not exist; never for one below the count.
    virtual const IConstParamsValues* GetVariation(int iOrder) const = 0;
};

/// Three orders, allocated once, of which each block uses the first few.
class CParamsVariations : public IParamsVariations {
public:
    static constexpr int kMaxOrders = 3;

    /// All three orders are in use, and zero.
    explicit CParamsVariations(int iParamsCount);

    int GetVariationsCount() const override { return mCount; }
    const IConstParamsValues* GetVariation(int iOrder) const override;

    void SetVariationsCount(int iCount);
    /// Does nothing unless the order exists and the counts agree.
    void SetVariation(int iOrder, const IConstParamsValues& iValues);
    /// For writing single values. iOrder is below kMaxOrders.
    CParamsValues& At(int iOrder) { return mOrders[iOrder]; }

private:
    std::array<CParamsValues, kMaxOrders> mOrders;
    int mCount = kMaxOrders;
};

/// Any number of orders of any size. It allocates only to grow beyond what it has held before.
class CDynamicParamsVariations : public IParamsVariations {
public:
    int GetVariationsCount() const override { return mCount; }
    const IConstParamsValues* GetVariation(int iOrder) const override;

    /// New orders are empty.
    void SetVariationsCount(int iCount);
    /// Does nothing unless there is an order 0 and the counts agree.
    void SetFirstVariation(const IConstParamsValues& iValues);
    /// iOrder is below the count.
    CDynamicParamsValues& At(int iOrder) { return mOrders[iOrder]; }

private:
    std::vector<CDynamicParamsValues> mOrders;
    int mCount = 0;
};

/// The number of orders of a block whose variations may be null.
inline int CountOrders(const IParamsVariations* iVariations)
{
    return iVariations ? iVariations->GetVariationsCount() : 0;
}

}  // namespace Vireo::Audio::DSP
