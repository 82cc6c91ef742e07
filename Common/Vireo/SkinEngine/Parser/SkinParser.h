#pragma once

#include "Vireo/SkinEngine/Formula/FormulaReader.h"
#include "Vireo/SkinEngine/Parser/DefineParser.h"
#include "Vireo/SkinEngine/Parser/Limits.h"
#include "Vireo/SkinEngine/Parser/PreprocessorState.h"
#include "Vireo/SkinEngine/Parser/SkinFolder.h"
#include "Vireo/SkinEngine/Parser/TemplateParser.h"
#include "Vireo/SkinEngine/Parser/XmlReader.h"

#include <functional>
#include <optional>

namespace Vireo::SkinEngine {

/// The preprocessor of skins and model files. It carries out the directives (INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE,
/// TEMPLATE, VARIABLE, LOCAL_VARIABLE, REPEAT, SCRIPT), replaces $variables$, and hands what remains to the handlers
/// that are set for each element name. A problem goes into the log and fails the parse, but the reading goes on, unless
/// it passes one of the limits of a document: then the reading ends there, and so do the files that include it.
///
/// Recorded content can also be replayed into a parser that never reads a file. One thread at a time.
class CSkinParser final : public IParserElementHandler, private IXmlListener {
public:
    /// False fails the parse. A close handler runs also when the open handler has failed.
    using OpenHandler = std::function<bool(const IConstNamedAttributes&)>;
    using CloseHandler = std::function<bool()>;
    /// The pieces of an attribute's name, such as {"image", "_hover"}.
    using NameParts = std::vector<Core::CCharString>;

    /// What a parser for a later replay must take over, by assignment, to find the skin's files.
    class CPublicState final : public Serialization::ISerializable {
    public:
        bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
        bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

    private:
        friend class CSkinParser;

        Core::CCharString mRootFolder;
        Core::CCharString mCurrentFile;
    };

    /// Starts with the directives as its only handlers.
    explicit CSkinParser(Core::IMessageLog& ioLog, std::size_t iMaxDocumentSize = kMaxDocumentSize);
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;

    /// Only the handlers, the root element's name and the known files last from one parse to the next.
    bool Parse(const Core::CCharString& iPath);
    /// One reading of a document by a builder: the handlers of an earlier reading go, the directives stay, the first
    /// element must be iRootElement, and iRegisterHandlers sets the handlers of this reading before it starts.
    bool RunPass(const Core::CCharString& iPath, const Core::CCharString& iRootElement,
                 const std::function<void()>& iRegisterHandlers);

    /// These replace the handler that the name had.
    void SetElementOpenHandler(const Core::CCharString& iName, OpenHandler iHandler);
    void SetElementCloseHandler(const Core::CCharString& iName, CloseHandler iHandler);
    void RemoveElementOpenHandler(const Core::CCharString& iName) { mOpenHandlers.erase(iName); }
    void RemoveElementCloseHandler(const Core::CCharString& iName) { mCloseHandlers.erase(iName); }
    /// Leaves only the directives.
    void ResetHandlers();
    /// For a handler whose document is refused already: the parse fails, and the rest is neither read nor handled.
    void StopReading()
    {
        mDocument.success = false;
        mDocument.nesting.ReachLimit();
    }
    /// The name that the first element must have and that no other may; empty for no check.
    void SetRootElementName(const Core::CCharString& iName) { mRootElementName = iName; }
    /// How many formulas of VARIABLE and REPEAT it keeps evaluated, for the tests of their bound.
    std::size_t GetKeptFormulasCount() const { return mConstantFormulas.size(); }

    /// For an open handler: what lies inside its element is recorded, with variables, definitions and templates
    /// applied, and reaches no handler. The attributes are kept for the close handler.
    void StartRecordingContent(const IConstNamedAttributes& iOwnerAttributes = CNamedAttributes());
    /// For that element's close handler; null when nothing was being recorded.
    std::unique_ptr<IParsedTemplate> StopRecordingContent(CNamedAttributes* oOwnerAttributes = nullptr);

    // Paths are relative to the folder of the root file, also in included files. The result is empty for no file. A
    // file outside that folder or a device is refused, once for each name, with an error that fails the parse.
    Core::CCharString GetFilePathAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName);
    /// The attribute that all parts name, else an existing file derived from fewer: for {"image", "_hover"} and
    /// image="a.png" that is a_hover.png, else a.png.
    Core::CCharString GetFileAttributeByParts(const IConstNamedAttributes& iAttributes, const NameParts& iParts);
    /// Likewise, but the name always keeps at least its last suffix: a_hover_mask.png, else a_mask.png, never a.png.
    Core::CCharString GetSuffixedFileAttribute(const IConstNamedAttributes& iAttributes, const NameParts& iParts,
                                               const NameParts& iSuffixes);
    /// Asks the system once for each path, since every image attribute tries many.
    bool FileExists(const Core::CCharString& iPath);
    /// Also forgets where the files were found, links and all.
    void ClearFileExistsCache()
    {
        mFileExistsCache.clear();
        mFolder.Forget();
    }

    /// Where the file is being read; replayed elements do not change these two.
    int GetCurrentLineNumber() const { return mLine; }
    const Core::CCharString& GetCurrentElementName() const { return mElementName; }
    const Core::CCharString& GetRootFolder() const { return mPublicState.mRootFolder; }
    CPublicState& GetPublicState() { return mPublicState; }

    bool OnStartElement(const Core::CCharString& iName, INamedAttributes& ioAttributes) override;
    bool OnEndElement(const Core::CCharString& iName) override;
    bool IsReplayAbandoned() const override { return mDocument.nesting.IsReplayAbandoned(); }
    void NoteEmptiedAttribute(const Core::CCharString& iAttribute, const Core::CCharString& iCause) override
    {
        mEmptiedAttributes.SetValue(iAttribute.GetText(), iCause.GetText());
    }

    /// For the handler of the element that is starting: its name as the skin writes it, before definitions, in the
    /// file, the template or the repeat that holds it; messages name elements so. Empty outside a start.
    const Core::CCharString& GetWrittenElementName() const;
    /// Why the attribute of that element came out empty, when a template's parameter left out made it so: "'BAND': the
    /// parameter 'param' is left out and takes its default ''". Empty otherwise.
    Core::CCharString FindEmptiedAttributeCause(const Core::CCharString& iAttribute) const;

private:
    using EMode = EPreprocessorMode;
    using SOpenElement = CPreprocessorNesting::SOpenElement;

    void OnXmlStart(const Core::CCharString& iName, INamedAttributes& ioAttributes, int iLine) override;
    void OnXmlEnd(const Core::CCharString& iName, int iLine) override;
    void OnXmlProblem(Core::EMessageType iType, const Core::CCharString& iMessage) override;
    void OnXmlEntityText(std::size_t iLength) override;
    /// Past a limit the rest is ignored, so that a refused document costs no more than what was read.
    bool HasReadEnough() const override { return mDocument.nesting.IsLimitReached(); }

    void RemoveAllElementHandlers();
    void RegisterDirectiveHandlers();
    void ResetDocument();
    bool ParseFile(const Core::CCharString& iPath);
    bool ReadFile(const Core::CCharString& iPath);
    void EndFile(const CPreprocessorNesting::SFileStart& iStart);

    bool StartElement(SOpenElement& ioElement, INamedAttributes& ioAttributes);
    bool StartOrdinaryElement(SOpenElement& ioElement, INamedAttributes& ioAttributes);
    bool Record(CTemplateParser& ioRecorder, SOpenElement& ioElement, const IConstNamedAttributes& iAttributes);
    bool SubstituteVariables(INamedAttributes& ioAttributes);
    bool AddDefinition(const Core::CCharString& iName, INamedAttributes& ioAttributes);
    bool ApplyDefinitions(Core::CCharString& ioName, INamedAttributes& ioAttributes);
    bool CheckRoot(const Core::CCharString& iName);
    bool StartTemplate(CTemplateRootNode& ioTemplate, SOpenElement& ioElement,
                       const IConstNamedAttributes& iAttributes);
    /// Of the parameters given, those that the template neither declares nor uses.
    void ReportUnusedParameters(const CTemplateRootNode& iTemplate, const IConstNamedAttributes& iParameters);
    /// The ids of the body that parameters left out help to build, with the warning for a clash on one of them.
    void NoteIdsMadeByDefaults(const CTemplateRootNode& iTemplate, const IConstNamedAttributes& iParameters);
    bool RunOpenHandler(const Core::CCharString& iName, const IConstNamedAttributes& iAttributes);
    bool RunCloseHandler(const Core::CCharString& iName);
    std::unique_ptr<IParsedTemplateInstance> InstantiateInScope(IParsedTemplate& ioTemplate,
                                                                const IConstNamedAttributes& iParameters);

    bool Fail(const Core::CCharString& iError);
    bool GiveUp(const char* iReason);
    bool Account(std::size_t iBytes);
    bool Account(const Core::CCharString& iName, const IConstNamedAttributes& iAttributes);

    bool OnInclude(const IConstNamedAttributes& iAttributes);
    bool OnIncludeOnce(const IConstNamedAttributes& iAttributes);
    bool OnVariable(const IConstNamedAttributes& iAttributes);
    bool OnLocalVariable(const IConstNamedAttributes& iAttributes);
    bool OnOpenTemplate(const IConstNamedAttributes& iAttributes);
    bool OnCloseTemplate();
    bool OnOpenRepeat(const IConstNamedAttributes& iAttributes);
    bool OnCloseRepeat();
    bool OnScript(const IConstNamedAttributes& iAttributes);
    bool SetMode(EMode iMode);
    /// What a formula without variables comes to: its value, or what is wrong with it after a blank.
    struct SConstantFormula {
        std::optional<float> value;
        Core::CCharString fault;
    };
    /// Kept, since repeats and the second reading of a skin ask again. A new text is charged to the document's bound of
    /// formula work first; past that, the reading ends and the result is null.
    const SConstantFormula* Evaluate(const char* iFormula);
    bool TakeFormulaWork(std::size_t iWork);
    bool EvaluateIntegerAttribute(const IConstNamedAttributes& iAttributes, const char* iName, int& oValue);

    Core::CCharString FindExistingFileVariant(const IConstNamedAttributes& iAttributes, const NameParts& iParts);
    /// The file in the root folder; empty when it is refused.
    Core::CCharString ResolveFile(const Core::CCharString& iFile);

    Core::IMessageLog& mLog;
    /// From the first parse on, so that the two readings of a skin and each of its files share one setup of Xerces.
    std::optional<CXmlLibraryUse> mXmlLibrary;
    std::size_t mMaxDocumentSize;
    std::map<Core::CCharString, OpenHandler> mOpenHandlers;
    std::map<Core::CCharString, CloseHandler> mCloseHandlers;
    std::map<Core::CCharString, bool> mFileExistsCache;
    std::set<Core::CCharString> mRefusedFiles;
    CSkinFolder mFolder;
    std::map<Core::CCharString, SConstantFormula> mConstantFormulas;
    CFormulaReader mFormulaReader;
    Core::CCharString mRootElementName;

    CPublicState mPublicState;
    Core::CCharString mElementName;
    int mLine = 0;
    CDefineParser mDefines;
    CTemplateParser mTemplates;
    CTemplateParser mRepeatRecorder;
    CTemplateParser mContentRecorder;
    SPreprocessorState mDocument;
    /// Of each element that is starting, the innermost last.
    struct SStartingElement {
        Core::CCharString writtenName;
        CNamedAttributes emptiedAttributes;
    };
    std::vector<SStartingElement> mStartingElements;
    /// For the element that starts next.
    CNamedAttributes mEmptiedAttributes;
    /// For as long as the parser lives, since a document's state is reset in place.
    const CTakenIdentifierCausesUse mIdCausesUse{mLog, mDocument.idCauses};
    /// What the formulas kept took to evaluate.
    std::size_t mKeptFormulaWork = 0;
};

}  // namespace Vireo::SkinEngine
