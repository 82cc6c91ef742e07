/*
 * Tracks open elements, scopes and expansion size while a document is preprocessed, and undoes
 * them when a file or scope is left.
 */
#include "Vireo/SkinEngine/Parser/PreprocessorState.h"

#include "Vireo/SkinEngine/Parser/Limits.h"

namespace Vireo::SkinEngine {

CPreprocessorNesting::CExpansion::~CExpansion()
{
    // A refusal lasts until the outermost expansion ends.
    if (--mNesting.mExpansionDepth == 0)
        mNesting.mRecursionRefused = false;
}

std::optional<CPreprocessorNesting::SOpenElement> CPreprocessorNesting::PopElement()
{
    if (mOpenElements.empty())
        return std::nullopt;
    std::optional<SOpenElement> element(std::move(mOpenElements.back()));
    mOpenElements.pop_back();
    return element;
}

bool CPreprocessorNesting::IsTooDeep() const
{
    return mCallDepth > kMaxReplayDepth || mOpenElements.size() >= kMaxElementDepth;
}

void CPreprocessorNesting::ReturnTo(const SFileStart& iStart)
{
    mOpenElements.resize(iStart.openElements);
    LeaveScopesTo(iStart.scopeDepth);
}

void CPreprocessorNesting::LeaveScopesTo(int iDepth)
{
    mScopeDepth = iDepth;
    // Locals are stacked by depth: returning to 1 from depths 1, 2, 3 removes the last two.
    for (; !mLocalVariables.empty() && mLocalVariables.back().depth > iDepth; mLocalVariables.pop_back())
        mVariables.Remove(mLocalVariables.back().name.GetText());
}

bool CPreprocessorNesting::Take(std::size_t iBytes, std::size_t iMax)
{
    // Subtracting avoids overflow in the sum: with 90 of 100 taken, 20 is refused and mSize stays
    // 90.
    if (iBytes > iMax - mSize)
        return false;
    mSize += iBytes;
    return true;
}

}  // namespace Vireo::SkinEngine
