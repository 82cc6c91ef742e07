// The elements that the preprocessor handles itself.
#include "Vireo/Core/Numbers.h"
#include "Vireo/Core/Tokenizer.h"
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"
#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <algorithm>
#include <cmath>

namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

// Names the body of the REPEAT being recorded. One fixed name is enough, since OnCloseRepeat
// detaches the body before it replays anything.
constexpr const char* kRepeatTemplate = "RepeatTemplate";

/// False also for NaN.
bool FitsAnInteger(float iValue)
{
    // Both sides are compared as doubles, which hold each int and each float exactly. In float,
    // 2147483647 would round to 2147483648 and the two would seem equal.
    return Core::ToInt(iValue) == std::trunc(static_cast<double>(iValue));
}

// A whole number is written without a decimal part, so a formula that yields 3.0 gives the text
// "3", which EvaluateIntegerAttribute can later parse without evaluating a formula. The second
// test is what sends 2.5 to the float branch.
CCharString ToVariableText(float iValue)
{
    if (FitsAnInteger(iValue) && iValue == std::trunc(iValue))
        return Core::IntToCharString(Core::ToInt(iValue));
    return Core::FloatToCharString(iValue);
}

}  // namespace

// Each handler holds a bare pointer to this parser, so none may outlive it. SetMode is bound with
// its mode already filled in; a bind object ignores surplus arguments, which lets it stand in the
// same table as the handlers that take attributes.
void CSkinParser::RegisterDirectiveHandlers()
{
    const auto bind = [this](auto iMember, auto... iArguments) { return std::bind(iMember, this, iArguments...); };
    const auto attributes = std::placeholders::_1;
    const std::pair<const char*, OpenHandler> openHandlers[] = {
        {"INCLUDE", bind(&CSkinParser::OnInclude, attributes)},
        {"INCLUDE_ONCE", bind(&CSkinParser::OnIncludeOnce, attributes)},
        {"DEFINE", bind(&CSkinParser::SetMode, EMode::kDefining)},
        {"UNDEFINE", bind(&CSkinParser::SetMode, EMode::kUndefining)},
        {"TEMPLATE", bind(&CSkinParser::OnOpenTemplate, attributes)},
        {"VARIABLE", bind(&CSkinParser::OnVariable, attributes)},
        {"LOCAL_VARIABLE", bind(&CSkinParser::OnLocalVariable, attributes)},
        {"REPEAT", bind(&CSkinParser::OnOpenRepeat, attributes)},
        {"SCRIPT", bind(&CSkinParser::OnScript, attributes)},
    };
    const std::pair<const char*, CloseHandler> closeHandlers[] = {
        {"DEFINE", bind(&CSkinParser::SetMode, EMode::kNormal)},
        {"UNDEFINE", bind(&CSkinParser::SetMode, EMode::kNormal)},
        {"TEMPLATE", bind(&CSkinParser::OnCloseTemplate)},
        {"REPEAT", bind(&CSkinParser::OnCloseRepeat)},
    };
    for (const auto& [name, handler] : openHandlers)
        SetElementOpenHandler(name, handler);
    for (const auto& [name, handler] : closeHandlers)
        SetElementCloseHandler(name, handler);
}

// Charges work against the total for the document. The limit is compared with what is left instead
// of with a sum, so a huge iWork cannot wrap around; this relies on formulaWork never exceeding
// kMaxFormulaWork.
bool CSkinParser::TakeFormulaWork(std::size_t iWork)
{
    if (iWork <= kMaxFormulaWork - mDocument.formulaWork) {
        mDocument.formulaWork += iWork;
        return true;
    }
    // Marks the whole allowance as spent, so that a smaller formula further on is refused as well.
    mDocument.formulaWork = kMaxFormulaWork;
    static const std::string reason = "the formulas to evaluate take more work than " +
                                      std::to_string(kMaxFormulaWork) + " characters of formula text in all";
    return GiveUp(reason.c_str());
}

// Null means that the work limit is reached, which TakeFormulaWork has reported. A formula that is
// merely wrong gives a result without a value but with a fault, for the caller to report. Use the
// result before the next call, which may empty the map that holds it.
const CSkinParser::SConstantFormula* CSkinParser::Evaluate(const char* iFormula)
{
    // A text seen before costs nothing, and one that failed is found again with its fault.
    if (const auto found = mConstantFormulas.find(iFormula); found != mConstantFormulas.end())
        return &found->second;
    // A formula whose text holds a repeat's index is new at each turn. The work is charged before it is done, as far
    // as it is known: its characters bound its tokens.
    const std::size_t work = kFormulaCost + Core::ViewOf(iFormula).size();
    if (!TakeFormulaWork(work))
        return nullptr;
    // The texts kept serve both readings of a skin and its reloads, but no more than one document may evaluate: else
    // every other skin that the editor loads would add its own.
    if (work > kMaxFormulaWork - mKeptFormulaWork) {
        // The new formula fits after this: its work has just passed TakeFormulaWork, so it is at
        // most kMaxFormulaWork, and the subtraction above cannot wrap at later calls.
        mConstantFormulas.clear();
        mKeptFormulaWork = 0;
    }
    mKeptFormulaWork += work;
    SConstantFormula& result = mConstantFormulas[iFormula];
    CCharString fault;
    if (const auto constant = BuildConstantFormula(iFormula, mFormulaReader, &fault))
        result.value = constant->GetValue();
    else
        result.fault = ExplainFormulaFault(fault);
    // A failure is charged extra, once for each text while its entry is kept.
    if (!result.value && !TakeFormulaWork(kFailedFormulaCost))
        return nullptr;
    return &result;
}

bool CSkinParser::SetMode(EMode iMode)
{
    mDocument.mode = iMode;
    return true;
}

bool CSkinParser::OnInclude(const IConstNamedAttributes& iAttributes)
{
    const CCharString path = GetFilePathAttribute(iAttributes, "file");
    // The attribute is there but ResolveFile refused it and has dealt with the message, so nothing
    // is added here. A missing attribute goes on to ParseFile, which reports the empty path.
    if (path.IsEmpty() && iAttributes.GetValue("file"))
        return false;
    // Catches longer circles too: when A includes B and B includes A, both are open and A is
    // found. A file included twice in a row is allowed, as ParseFile removes it from the open
    // files when it ends.
    if (std::ranges::count(mDocument.openFiles, path) > 0)
        return Fail(path + ": file includes itself");
    return ParseFile(path);
}

bool CSkinParser::OnIncludeOnce(const IConstNamedAttributes& iAttributes)
{
    const CCharString path = GetFilePathAttribute(iAttributes, "file");
    if (path.IsEmpty() && iAttributes.GetValue("file"))
        return false;
    // The path is entered before the file is read, so a file that names itself here is skipped
    // with success instead of being read without end. OnInclude adds nothing to this set.
    return !mDocument.includedOnce.insert(path).second || ParseFile(path);
}

bool CSkinParser::OnVariable(const IConstNamedAttributes& iAttributes)
{
    const CCharString id = GetTextAttribute(iAttributes, "id");
    if (id.IsEmpty())
        return Fail("mandatory id for VARIABLE attribute empty or missing");
    CNamedAttributes& variables = mDocument.nesting.GetVariables();
    // The override attribute only silences the warning; the old value is replaced either way.
    if (FindAttribute(variables, id) && !AttributeEquals(iAttributes, "override", "true"))
        mLog.LogWarning(Quote(id) + " variable already in use. New definition will overwrite previous one.");

    CCharString text = GetTextAttribute(iAttributes, "value");
    if (const char* const formula = iAttributes.GetValue("formula")) {
        // A formula takes precedence over the value attribute, whose text is then dropped.
        const SConstantFormula* const evaluated = Evaluate(formula);
        if (!evaluated)
            return false;
        if (!evaluated->value)
            return Fail(Quote(id) + ":'" + Quote(formula) + "' is an invalid formula." + evaluated->fault);
        text = ToVariableText(*evaluated->value);
    }
    variables.SetValue(id.GetText(), text.GetText());
    return true;
}

bool CSkinParser::OnLocalVariable(const IConstNamedAttributes& iAttributes)
{
    // A variable that exists already is overwritten for good.
    const CCharString id = GetTextAttribute(iAttributes, "id");
    // Must come before OnVariable, which creates the variable and would make it look like an
    // existing one. An empty id is left for OnVariable to report.
    if (!id.IsEmpty() && !FindAttribute(mDocument.nesting.GetVariables(), id))
        mDocument.nesting.AddLocalVariable(id);
    return OnVariable(iAttributes);
}

bool CSkinParser::OnOpenTemplate(const IConstNamedAttributes& iAttributes)
{
    // Set even if BeginTemplate then fails, so that the body of a refused template is not run as
    // ordinary elements.
    SetMode(EMode::kRecordingTemplate);
    return mTemplates.BeginTemplate(iAttributes);
}

// EndFile calls this after every file, so it must do no harm when no template is open.
bool CSkinParser::OnCloseTemplate()
{
    mTemplates.EndTemplate();
    return SetMode(EMode::kNormal);
}

bool CSkinParser::OnOpenRepeat(const IConstNamedAttributes& iAttributes)
{
    SPreprocessorState::SRepeat repeat{GetTextAttribute(iAttributes, "index_name", "index"),
                                       Core::Tokenize(iAttributes.GetValue("index_list"))};
    // Joined with &= and not &&, so that a bad start is evaluated and reported even after a bad
    // count.
    bool result = EvaluateIntegerAttribute(iAttributes, "count", repeat.count);
    result &= EvaluateIntegerAttribute(iAttributes, "start", repeat.start);
    if (iAttributes.GetValue("index_list") && iAttributes.GetValue("count"))
        mLog.LogWarning("REPEAT: index_list attribute overrides count attribute");
    // With three tokens in index_list the body is replayed three times, whatever count says, and
    // start is not used.
    if (!repeat.indexList.empty())
        repeat.count = static_cast<int>(repeat.indexList.size());
    if (repeat.count > kMaxItemCount) {
        // Recording starts below despite the error: the body must not run as ordinary elements,
        // and OnCloseRepeat needs a template to detach. A count of 0 then makes it replay nothing.
        repeat.count = 0;
        result = Fail("REPEAT: cannot repeat more than " + Core::IntToCharString(kMaxItemCount) + " times");
    }

    mDocument.repeat = std::move(repeat);
    mRepeatRecorder.CreateTemplate(kRepeatTemplate, CNamedAttributes());
    SetMode(EMode::kRecordingRepeat);
    return result;
}

bool CSkinParser::OnCloseRepeat()
{
    // The body and the settings are taken away, since a REPEAT in the body records while this one replays.
    SetMode(EMode::kNormal);
    mRepeatRecorder.EndTemplate();
    // From here the body belongs to this call, which leaves the name free in the recorder for a
    // nested REPEAT.
    const auto body = mRepeatRecorder.GetTemplatesMap().DetachTemplate(kRepeatTemplate);
    const SPreprocessorState::SRepeat repeat = std::exchange(mDocument.repeat, {});

    const CPreprocessorNesting::CExpansion expansion(mDocument.nesting);
    // A negative count gives no turns. The check at each turn ends a long repeat early once the
    // replay is abandoned.
    for (int i = 0; i < repeat.count && !IsReplayAbandoned(); ++i) {
        // A start of 5 with a count of 3 gives 5, 6 and 7. The sum is made in 64 bits, so a start
        // of 2147483647 goes on to 2147483648 instead of overflowing.
        const CCharString index =
            repeat.indexList.empty() ? std::to_string(std::int64_t{repeat.start} + i) : repeat.indexList[i];
        const CNamedAttributes parameters{{repeat.indexName, index}};
        if (Account({}, parameters))
            InstantiateInScope(*body, parameters);
    }
    return true;
}

// Scripts are not run: one with a src only leaves a warning and the skin goes on loading.
bool CSkinParser::OnScript(const IConstNamedAttributes& iAttributes)
{
    if (!iAttributes.GetValue("src"))
        return Fail("SCRIPT: missing mandatory src attribute.");
    mLog.LogWarning("SCRIPT: current engine does not supports scripts.");
    return true;
}

// Leaves oValue untouched when it fails, so a repeat keeps the setting it had.
bool CSkinParser::EvaluateIntegerAttribute(const IConstNamedAttributes& iAttributes, const char* iName, int& oValue)
{
    const CCharString text = GetTextAttribute(iAttributes, iName);
    std::size_t length = 0;
    const auto number = Core::ParseNumber<int>(text, &length);
    // Missing or empty text counts as 0. A plain number such as "12" is taken as it is and costs
    // no formula work; in "3*4" the parser stops after one of three characters, so the text is
    // evaluated as a formula.
    if (text.IsEmpty() || (number && length == text.GetView().size())) {
        oValue = number.value_or(0);
        return true;
    }

    const SConstantFormula* const evaluated = Evaluate(text.GetText());
    if (!evaluated)
        return false;
    const std::optional<float> value = evaluated->value;
    if (!value || !FitsAnInteger(*value))
        return Fail("Line " + Core::IntToCharString(mLine) + ":'" + Quote(text) + "' is an invalid formula." +
                    evaluated->fault);
    // Equals the formula's value with its fraction cut off, as FitsAnInteger has checked: 3.5 can
    // only yield 3.
    oValue = Core::ToInt(*value);
    return true;
}

}  // namespace Vireo::SkinEngine
