#pragma once

#include "Vireo/SkinEngine/Parser/Attributes.h"
#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"
#include "Vireo/SkinEngine/Parser/TemplateParser.h"

#include <optional>
#include <set>
#include <vector>

namespace Vireo::SkinEngine {

/// What the enclosing directive makes of an element.
enum class EPreprocessorMode { kNormal, kDefining, kUndefining, kRecordingTemplate, kRecordingRepeat };

/// How deep one parse has gone, and what it must undo on the way back out: the elements that have started and not
/// ended, the scopes of local variables, the depths of calls and expansions, the bytes taken, and the limits met. The
/// limits on nesting and size are checked against what is kept here; the depth of included files is the length of the
/// state's open files, and a template counts its own instances.
class CPreprocessorNesting {
public:
    /// What an element's start did, so that its end can undo exactly that. With nothing set, it did nothing.
    struct SOpenElement {
        /// After definitions.
        Core::CCharString name;
        bool handled = false;
        CTemplateParser* recorder = nullptr;
        std::unique_ptr<IParsedTemplateInstance> suspendedReplay;
    };

    /// Where a file began, so that the nesting can return there when the file breaks off.
    struct SFileStart {
        std::size_t openElements;
        int scopeDepth;
    };

    /// The start and the end of a call into the preprocessor, which replays may nest.
    class [[nodiscard]] CCall {
    public:
        explicit CCall(CPreprocessorNesting& ioNesting) : mNesting(ioNesting) { ++mNesting.mCallDepth; }
        ~CCall() { --mNesting.mCallDepth; }
        CCall(const CCall&) = delete;
        CCall& operator=(const CCall&) = delete;

    private:
        CPreprocessorNesting& mNesting;
    };

    /// The replay of a template or a repeat. A recursion that was refused stays refused until the outermost one ends.
    class [[nodiscard]] CExpansion {
    public:
        explicit CExpansion(CPreprocessorNesting& ioNesting) : mNesting(ioNesting) { ++mNesting.mExpansionDepth; }
        ~CExpansion();
        CExpansion(const CExpansion&) = delete;
        CExpansion& operator=(const CExpansion&) = delete;

    private:
        CPreprocessorNesting& mNesting;
    };

    /// The element is open until PopElement hands it back. Its start pushes it only when done: the elements that a
    /// template leaves open enclose its children, and end after it.
    void PushElement(SOpenElement iElement) { mOpenElements.push_back(std::move(iElement)); }
    /// Nothing for an end that has no start.
    std::optional<SOpenElement> PopElement();
    bool IsTooDeep() const;

    SFileStart GetFileStart() const { return {mOpenElements.size(), mScopeDepth}; }
    /// Forgets the elements that a file left open: their ends never come.
    void ReturnTo(const SFileStart& iStart);

    /// A scope for local variables: each handled element, and each replay of a template or a repeat body.
    void EnterScope() { ++mScopeDepth; }
    void LeaveScope() { LeaveScopesTo(mScopeDepth - 1); }
    /// A variable that ends with the scope that encloses the declaring element.
    void AddLocalVariable(const Core::CCharString& iName) { mLocalVariables.push_back({mScopeDepth - 1, iName}); }
    CNamedAttributes& GetVariables() { return mVariables; }

    /// Stops the replays until the outermost expansion ends.
    void RefuseRecursion() { mRecursionRefused = true; }
    /// True only the first time: the rest of the parse is ignored from then on.
    bool ReachLimit() { return !std::exchange(mLimitReached, true); }
    bool IsReplayAbandoned() const { return mRecursionRefused || mLimitReached; }
    bool IsLimitReached() const { return mLimitReached; }
    /// Adds the bytes to the document's size; false, adding nothing, when that would pass iMax.
    bool Take(std::size_t iBytes, std::size_t iMax);
    /// What the document's size may still grow by under iMax.
    std::size_t GetRoom(std::size_t iMax) const { return iMax - mSize; }

private:
    struct SLocalVariable {
        /// That of the element which encloses the declaration.
        int depth;
        Core::CCharString name;
    };

    void LeaveScopesTo(int iDepth);

    std::vector<SOpenElement> mOpenElements;
    int mScopeDepth = 0;
    CNamedAttributes mVariables;
    std::vector<SLocalVariable> mLocalVariables;
    int mCallDepth = 0;
    int mExpansionDepth = 0;
    std::size_t mSize = 0;
    bool mRecursionRefused = false;
    bool mLimitReached = false;
};

/// Everything that one parse knows while it reads, begun anew with each parse. The nesting keeps its own rules; the
/// other fields belong to the directives that set them.
struct SPreprocessorState {
    struct SRepeat {
        Core::CCharString indexName;
        std::vector<Core::CCharString> indexList;
        int start = 0;
        int count = 0;
    };

    bool success = true;
    bool rootSeen = false;
    EPreprocessorMode mode = EPreprocessorMode::kNormal;
    /// Of the REPEAT being recorded.
    SRepeat repeat;
    /// The attributes of the element whose content is being recorded.
    std::optional<CNamedAttributes> contentOwner;
    std::vector<Core::CCharString> openFiles;
    std::set<Core::CCharString> includedOnce;
    /// Ids that parameters left out have made, for a clash on one of them to name the parameter.
    CTakenIdentifierCauses idCauses;
    /// The characters that entities have expanded to between elements, in every file read.
    std::size_t entityText = 0;
    /// The work of the formulas evaluated, each new text once.
    std::size_t formulaWork = 0;
    CPreprocessorNesting nesting;
};

}  // namespace Vireo::SkinEngine
