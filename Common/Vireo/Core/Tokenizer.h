#pragma once

#include "Vireo/Core/CharString.h"

#include <vector>

namespace Vireo::Core {

/// Walks the fields between separators. An empty text has none; a leading, doubled or trailing separator gives an
/// empty one.
class CCharStringTokenizer {
public:
    explicit CCharStringTokenizer(CCharString iSource, char iSeparator = ';');

    void First();
    void Next();
    bool IsEnd() const { return mEnd; }
    const CCharString& GetToken() const { return mToken; }

private:
    CCharString mSource;
    CCharString mToken;
    char mSeparator;
    int mFieldEnd = 0;
    bool mEnd = false;
};

/// All the fields at once.
std::vector<CCharString> Tokenize(const CCharString& iSource, char iSeparator = ';');

}  // namespace Vireo::Core
