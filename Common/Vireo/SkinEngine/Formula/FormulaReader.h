#pragma once

#include <cstddef>
#include <memory>

namespace Vireo::SkinEngine {

/// The lexer and the parser of the grammar's run time, kept from one formula to the next. Making them fills pools of
/// some hundred kilobytes, a hundred times the work of reading a short formula, so that a document of many small
/// formulas reads them all with one. They are let go after a formula that did not read and once they have read a few
/// kilobytes, since their pools only grow, and made anew for the next. One thread at a time.
class CFormulaReader {
public:
    CFormulaReader();
    ~CFormulaReader();
    CFormulaReader(const CFormulaReader&) = delete;
    CFormulaReader& operator=(const CFormulaReader&) = delete;

    /// How often the lexer and the parser were made, and whether they are kept for the next formula, for the tests of
    /// their reuse.
    int GetMakingsCount() const { return mMakings; }
    bool HoldsParts() const { return mParts != nullptr; }

    struct SParts;

private:
    friend struct SFormulaReading;

    std::unique_ptr<SParts> mParts;
    std::size_t mCharactersRead = 0;
    int mMakings = 0;
};

}  // namespace Vireo::SkinEngine
