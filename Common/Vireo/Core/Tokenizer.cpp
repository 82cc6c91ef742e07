/*
 * Cuts a text into fields at a separator; First must run before the first token is read, and
 * Tokenize shows the loop.
 */
#include "Vireo/Core/Tokenizer.h"

namespace Vireo::Core {

CCharStringTokenizer::CCharStringTokenizer(CCharString iSource, char iSeparator)
    : mSource(std::move(iSource)), mSeparator(iSeparator)
{}

void CCharStringTokenizer::First()
{
    // -1 acts as a separator before the text, so the first field starts at 0.
    mFieldEnd = mSource.IsEmpty() ? 0 : -1;
    Next();
}

void CCharStringTokenizer::Next()
{
    // A trailing separator ends its field below the length, so "a;" still yields an empty second
    // field.
    mEnd = mFieldEnd >= mSource.GetLength();
    if (mEnd) {
        mToken.Empty();
        return;
    }
    const int start = mFieldEnd + 1;
    const int separator = mSource.Find(mSeparator, start);
    mFieldEnd = separator == CCharString::kNotFound ? mSource.GetLength() : separator;
    mToken = mSource.GetSubString(start, mFieldEnd - 1);
}

std::vector<CCharString> Tokenize(const CCharString& iSource, char iSeparator)
{
    std::vector<CCharString> fields;
    CCharStringTokenizer tokenizer(iSource, iSeparator);
    for (tokenizer.First(); !tokenizer.IsEnd(); tokenizer.Next())
        fields.push_back(tokenizer.GetToken());
    return fields;
}

}  // namespace Vireo::Core
