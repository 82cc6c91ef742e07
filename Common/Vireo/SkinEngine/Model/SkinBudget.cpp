/*
 * Keeps running totals of what a skin asks for and refuses a charge that would take one past its
 * limit. Charges in units that cost time also add to a common total of work. CSkinBudget holds the
 * totals for the whole skin; a CSkinBudgetAccount books one holder's share on top of it and gives
 * that share back when it is destroyed. Refusals go through one place, which decides whether a
 * message is logged or would only repeat an earlier one.
 */
#include "Vireo/SkinEngine/Model/SkinBudget.h"

#include "Vireo/SkinEngine/Parser/Attributes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace Vireo::SkinEngine {
namespace {

struct SCostBound {
    // In the units that are charged: bytes for memory and microseconds for work. MakeRefusal
    // converts these two for the message.
    std::int64_t limit;
    /// What the bound counts, after "more than".
    const char* what;
    /// The work that one unit of the measure takes, in microseconds; 0 for those that charge none.
    std::int64_t work = 0;
};

// Indexed by the value of ESkinCost. The assertion below checks the number of rows but not their
// order, so a new measure needs its row at the matching place. The row of kWork charges no work of
// its own, which keeps work that is charged directly from counting twice.
constexpr SCostBound kBounds[] = {
    {CSkinBudget::kMaxBytes, " MB of memory in all"},
    {CSkinBudget::kMaxObjects, " objects in all", CSkinBudget::kObjectWork},
    {CSkinBudget::kMaxCharacters, " characters of text in all"},
    {CSkinBudget::kMaxPoints, " points of recorders, histories and curves in all"},
    {CSkinBudget::kMax3DViews, " 3D views", CSkinBudget::k3DViewWork},
    {CSkinBudget::kMaxItems, " items in all: the rest are not built", CSkinBudget::kItemWork},
    {CSkinBudget::kMaxWidgets, " widgets: the rest are not built", CSkinBudget::kWidgetWork},
    {CSkinBudget::kMaxNativeWindows, " widgets with a window of their own", CSkinBudget::kNativeWindowWork},
    {CSkinBudget::kMaxPaintPixels, " pixels of plots, rulers and scales to paint in all"},
    {CSkinBudget::kMaxFormulaOperations, " operations of formula curves to paint in all"},
    {CSkinBudget::kMaxWork, " ms of work to build, show and close in all"},
};
static_assert(std::size(kBounds) == kSkinCosts, "one bound for each measure, in the order of the measures");

const SCostBound& BoundOf(ESkinCost iCost)
{
    return kBounds[static_cast<std::size_t>(iCost)];
}

/// Units times their work, without overflow: a count is at most some millions, a unit's work some milliseconds.
std::int64_t WorkOf(ESkinCost iCost, std::int64_t iUnits)
{
    const std::int64_t perUnit = CSkinBudget::GetWorkPerUnit(iCost);
    if (perUnit == 0 || iUnits <= 0)
        return 0;
    // A unit costs at least one microsecond here, so more than kMaxWork units can never fit. The
    // value returned is larger than any room left, and the product is not needed.
    return iUnits > CSkinBudget::kMaxWork ? CSkinBudget::kMaxWork + 1 : iUnits * perUnit;
}

}  // namespace

std::int64_t CSkinBudget::GetLimit(ESkinCost iCost)
{
    return BoundOf(iCost).limit;
}

std::int64_t CSkinBudget::GetWorkPerUnit(ESkinCost iCost)
{
    return BoundOf(iCost).work;
}

std::int64_t CSkinBudget::GetSurfaceBytes(int iWidth, int iHeight, int iBytesPerPixel)
{
    // A size that is zero or negative costs nothing. Otherwise 100 by 50 pixels at 4 bytes each
    // come to 20000.
    if (iWidth <= 0 || iHeight <= 0 || iBytesPerPixel <= 0)
        return 0;
    // Two sizes of 2^31 and 64 bytes a pixel still fit in 64 bits.
    return std::int64_t{iWidth} * iHeight * iBytesPerPixel;
}

Core::CCharString CSkinBudget::MakeRefusal(ESkinCost iCost, std::string_view iElement)
{
    // The limit is shown in the unit that the text names: 3145728 bytes read as 3 MB, and 2500000
    // microseconds as 2500 ms.
    const SCostBound& bound = BoundOf(iCost);
    const std::int64_t limit = iCost == ESkinCost::kBytes  ? bound.limit >> 20
                               : iCost == ESkinCost::kWork ? bound.limit / 1000
                                                           : bound.limit;
    // What is not built is the rest of the skin, whichever element came first past the bound.
    const bool named = !iElement.empty() && iCost != ESkinCost::kWidgets && iCost != ESkinCost::kItems;
    const std::string prefix = named ? std::string(iElement) + ": " : std::string();
    // The lower-case forms are worded to follow an element's name and a colon. Items and widgets
    // never get that prefix, so theirs start with a capital, as does work without a name.
    const std::string asker = iCost == ESkinCost::kItems            ? "The collections of the skin ask"
                              : iCost == ESkinCost::kWidgets        ? "The skin asks"
                              : iCost == ESkinCost::kObjects        ? "the skin's model asks"
                              : iCost == ESkinCost::kWork && !named ? "The skin asks"
                                                                    : "the skin asks";
    return prefix + asker + " for more than " + std::to_string(limit) + bound.what + ".";
}

// Charges all or nothing: both the measure and the work are checked before either total changes,
// so a refused charge leaves nothing to give back.
bool CSkinBudget::Charge(ESkinCost iCost, std::int64_t iAmount, std::string_view iElement, Core::IMessageLog& ioLog)
{
    std::int64_t& charged = mCharged[Index(iCost)];
    // Compared with the room left, because adding a huge amount to the total could overflow. With
    // a limit of 100 and 90 charged, 10 passes and 11 is refused.
    if (iAmount > GetLimit(iCost) - charged) {
        Refuse(MakeRefusal(iCost, iElement), ioLog);
        return false;
    }
    // The first view's load of the system's OpenGL is the skin's, not the view's: it is not given back with it.
    const bool first3DView = iCost == ESkinCost::k3DViews && iAmount > 0 && !mFirst3DViewCharged;
    const std::int64_t work = WorkOf(iCost, iAmount) + (first3DView ? kFirst3DViewWork : 0);
    std::int64_t& worked = mCharged[Index(ESkinCost::kWork)];
    if (work > kMaxWork - worked) {
        Refuse(MakeRefusal(ESkinCost::kWork, iElement), ioLog);
        return false;
    }
    // A negative amount counts as zero, so a charge cannot lower a total. For kWork, charged and
    // worked are the same entry, and work is then 0.
    charged += std::max<std::int64_t>(iAmount, 0);
    worked += work;
    mFirst3DViewCharged = mFirst3DViewCharged || first3DView;
    return true;
}

void CSkinBudget::Refuse(const Core::CCharString& iError, Core::IMessageLog& ioLog)
{
    // While the skin is built, the first refusal says why the skin is refused, and what fails after it follows from
    // it. Once it shows, each change refused says so: a growth that is silent loses items without a word.
    const bool first = !std::exchange(mExceeded, true);
    // While building, only the first refusal is logged; within a change, the first since the
    // outermost BeginChange; at other times, each one. Three refusals in one change give one
    // message.
    const bool log = mBuildLog ? first : mChanges > 0 ? !std::exchange(mChangeRefused, true) : true;
    if (log)
        LogFor(ioLog).LogError(iError);
}

// Changes nest, and only the outermost sets the log and rearms the message. The log is kept as a
// plain pointer, so it has to outlive the matching EndChange.
void CSkinBudget::BeginChange(Core::IMessageLog& ioLog)
{
    if (mChanges++ == 0) {
        mChangeLog = &ioLog;
        mChangeRefused = false;
    }
}

void CSkinBudget::EndChange()
{
    // An end without a beginning is ignored, so the depth cannot drop below zero.
    if (mChanges > 0 && --mChanges == 0)
        mChangeLog = nullptr;
}

void CSkinBudget::Refund(ESkinCost iCost, std::int64_t iAmount)
{
    std::int64_t& charged = mCharged[Index(iCost)];
    // No more is given back than was charged: a refund of 8 against a total of 5 returns 5, and
    // the work of 5 units. This keeps the totals from going negative, which the clamp itself
    // relies on.
    const std::int64_t amount = std::clamp<std::int64_t>(iAmount, 0, charged);
    charged -= amount;
    std::int64_t& worked = mCharged[Index(ESkinCost::kWork)];
    worked -= std::min(WorkOf(iCost, amount), worked);
}

// The budget must not be null, since the destructor refunds through it. Sharing ownership keeps it
// alive as long as an account needs it.
CSkinBudgetAccount::CSkinBudgetAccount(std::shared_ptr<CSkinBudget> ioBudget) : mBudget(std::move(ioBudget)) {}

// The budget pointer is copied, not moved, so the emptied account can still run its destructor,
// which then refunds zeros.
CSkinBudgetAccount::CSkinBudgetAccount(CSkinBudgetAccount&& ioOther) noexcept
    : mBudget(ioOther.mBudget), mCharged(std::exchange(ioOther.mCharged, {}))
{}

CSkinBudgetAccount& CSkinBudgetAccount::operator=(CSkinBudgetAccount&& ioOther) noexcept
{
    // The old charges go back to the old budget before it is replaced. Without the self check, an
    // account assigned to itself would refund what it still holds.
    if (this != &ioOther) {
        RefundAll();
        mBudget = ioOther.mBudget;
        mCharged = std::exchange(ioOther.mCharged, {});
    }
    return *this;
}

CSkinBudgetAccount::~CSkinBudgetAccount()
{
    RefundAll();
}

bool CSkinBudgetAccount::Charge(ESkinCost iCost, std::int64_t iAmount, std::string_view iElement,
                                Core::IMessageLog& ioLog)
{
    if (!mBudget->Charge(iCost, iAmount, iElement, ioLog))
        return false;
    // Booked only after the budget agrees, and clamped as the budget does it, so both record the
    // same amount.
    mCharged[static_cast<std::size_t>(iCost)] += std::max<std::int64_t>(iAmount, 0);
    return true;
}

void CSkinBudgetAccount::Refund(ESkinCost iCost, std::int64_t iAmount)
{
    std::int64_t& charged = mCharged[static_cast<std::size_t>(iCost)];
    // Limited to this account's own share, so it cannot give back what another account charged.
    const std::int64_t amount = std::clamp<std::int64_t>(iAmount, 0, charged);
    charged -= amount;
    mBudget->Refund(iCost, amount);
}

void CSkinBudgetAccount::RefundAll()
{
    // Each entry is cleared as it is refunded, so a second call gives back nothing more. Work that
    // came with units is not booked here: the budget derives it again from the units returned.
    for (std::size_t cost = 0; cost < mCharged.size(); ++cost)
        mBudget->Refund(static_cast<ESkinCost>(cost), std::exchange(mCharged[cost], 0));
}

void CSkinBudgetAccount::MoveTo(std::shared_ptr<CSkinBudget> ioBudget)
{
    // The amounts are forgotten without a refund: the old budget's totals keep them, and nothing
    // is charged to the new one.
    mCharged = {};
    mBudget = std::move(ioBudget);
}

// Moves the booked amounts without touching a budget, whose totals stay as they are. Both accounts
// should share one budget, as later refunds go to this account's.
void CSkinBudgetAccount::TakeOver(CSkinBudgetAccount& ioOther)
{
    for (std::size_t cost = 0; cost < mCharged.size(); ++cost)
        mCharged[cost] += std::exchange(ioOther.mCharged[cost], 0);
}

Core::CCharString NameElement(const char* iElement, const Containers::IConstNamedAttributes& iAttributes)
{
    const Core::CCharString id = GetTextAttribute(iAttributes, "id");
    // A PLOT with the id "main" becomes PLOT 'main'; without an id, the element's name stands
    // alone.
    return id.IsEmpty() ? Core::CCharString(iElement) : iElement + (" '" + id + "'");
}

// Adds up the lengths of the attribute values, not of their names: the values "ab" and "abcd"
// count 6.
std::int64_t CountCharacters(const Containers::IConstNamedAttributes& iAttributes)
{
    std::int64_t count = 0;
    for (const auto values = iAttributes.CreateValuesIterator(); !values->IsEnd(); values->MoveNext())
        count += static_cast<std::int64_t>(Core::ViewOf(values->GetValue()).size());
    return count;
}

}  // namespace Vireo::SkinEngine
