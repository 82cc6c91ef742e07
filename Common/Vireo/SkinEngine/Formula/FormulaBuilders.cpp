/*
 * Turns the text of a formula into a tree of function objects: a constant, a curve of one variable
 * or a surface of two. ParseFormula yields a syntax tree, TFormulaBuilder walks it from the root,
 * and TParts supplies the classes that differ between the three results. Operators and built-in
 * functions come from constant tables; where open names are allowed, other names become
 * placeholders, which the tree owns and a TNameTable lists. TParametrizedFunction keeps tree and
 * lists together, so that values, curves and surfaces can be set by name later. The lists merely
 * point into the tree and must not outlive it.
 */
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"

#include "Vireo/Containers/StdIterators.h"
#include "Vireo/Core/Numbers.h"
#include "Vireo/Math/Combinations.h"
#include "Vireo/Math/Compositions.h"
#include "Vireo/Math/Constants.h"
#include "Vireo/Math/Functions.h"
#include "Vireo/Math/Proxies.h"
#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"
#include "Vireo/SkinEngine/Formula/FunctionSize.h"

#include <algorithm>
#include <map>
#include <numbers>
#include <span>

namespace Vireo::SkinEngine {

using Core::CCharString;
using namespace Math;
using namespace Math::FunctionsLibrary;

namespace {

// The most that the curves and surfaces set into one formula may amount to. A clone of a formula holds a copy for
// every call, so formulas that call each other would double with every change.
constexpr int kMaxCalledObjects = 200000;
// Unlike the number of objects, this limit is not shared out among the calls: each target is
// measured against the whole of it.
constexpr int kMaxCalledDepth = 1200;

// The function is a template argument, so each one gives a factory of its own with the same
// signature. That is what lets the tables below hold plain function pointers and be constexpr.
template <float (*F)(float)>
std::unique_ptr<IFunction> MakeUnary()
{
    return std::make_unique<TFunction<F>>();
}

template <float (*F)(float, float)>
std::unique_ptr<IBinaryFunction> MakeBinary()
{
    return std::make_unique<TBinaryFunction<F>>();
}

// One entry of a lookup table: an operator's node kind or a function's name, and the factory for
// it. A factory rather than an object, since every use in a formula needs an instance that its
// tree can own.
template <class TKey, class I>
struct TRow {
    TKey key;
    std::unique_ptr<I> (*make)();
};

constexpr TRow<EFormulaNode, IFunction> kUnaryOperators[] = {
    {EFormulaNode::kNegate, MakeUnary<Negate>},
    {EFormulaNode::kNot, MakeUnary<Not>},
};

// The remainder operator parses, but has no meaning.
constexpr TRow<EFormulaNode, IBinaryFunction> kBinaryOperators[] = {
    {EFormulaNode::kOr, MakeBinary<Or>},
    {EFormulaNode::kAnd, MakeBinary<And>},
    {EFormulaNode::kEquals, MakeBinary<Equality>},
    {EFormulaNode::kNotEquals, MakeBinary<NotEqual>},
    {EFormulaNode::kLower, MakeBinary<LowerThan>},
    {EFormulaNode::kLowerOrEqual, MakeBinary<LowerThanEqual>},
    {EFormulaNode::kGreater, MakeBinary<GreaterThan>},
    {EFormulaNode::kGreaterOrEqual, MakeBinary<GreaterThanEqual>},
    {EFormulaNode::kPlus, MakeBinary<Sum>},
    {EFormulaNode::kMinus, MakeBinary<Difference>},
    {EFormulaNode::kMultiply, MakeBinary<Product>},
    {EFormulaNode::kDivide, MakeBinary<Division>},
    {EFormulaNode::kPower, MakeBinary<Power>},
};

// The names here are also what RefuseFunction and DescribeBuiltInFunctionCall go by when they
// explain a wrong number of arguments. A name added here is no longer left open in calls with one
// argument, so a formula that used it for a curve of its own would get the built-in one instead.
constexpr TRow<const char*, IFunction> kUnaryFunctions[] = {
    {"exp", MakeUnary<Exp>},     {"log", MakeUnary<Log>},   {"sqrt", MakeUnary<SquareRoot>}, {"abs", MakeUnary<Abs>},
    {"cos", MakeUnary<Cos>},     {"sin", MakeUnary<Sin>},   {"tan", MakeUnary<Tan>},         {"cosh", MakeUnary<Cosh>},
    {"sinh", MakeUnary<Sinh>},   {"tanh", MakeUnary<Tanh>}, {"floor", MakeUnary<Floor>},     {"ceil", MakeUnary<Ceil>},
    {"round", MakeUnary<Round>},
};

constexpr TRow<const char*, IBinaryFunction> kBinaryFunctions[] = {{"min", MakeBinary<Min>}, {"max", MakeBinary<Max>}};

template <class TKey, class I, std::size_t kCount>
std::unique_ptr<I> MakeFromTable(const TRow<TKey, I> (&iTable)[kCount], const auto& iKey)
{
    for (const auto& [key, make] : iTable) {
        // For names, iKey has to be a string object, as the text of a node is: two bare const
        // char* would compare their addresses and not their characters.
        if (iKey == key)
            return make();
    }
    return nullptr;
}

/// The classes that a constant, a curve or a surface is made of.
template <class T>
struct TParts;

template <>
struct TParts<IConstant> {
    using Constant = CConstant;
    using Combination = CConstantsCombination;

    // A constant has no variables: its builders pass an empty list, so the search in
    // BuildIdentifier never gets as far as this.
    static std::unique_ptr<IConstant> MakeVariable(std::size_t) { return nullptr; }
    static std::unique_ptr<IConstant> Apply(std::unique_ptr<IFunction> iFunction, std::unique_ptr<IConstant> iArgument)
    {
        return std::make_unique<CConstantComposition>(std::move(iFunction), std::move(iArgument));
    }
};

template <>
struct TParts<IFunction> {
    using Constant = CConstantFunction;
    using Combination = CFunctionsCombination;

    static std::unique_ptr<IFunction> MakeVariable(std::size_t) { return MakeUnary<Identity>(); }
    static std::unique_ptr<IFunction> Apply(std::unique_ptr<IFunction> iFunction, std::unique_ptr<IFunction> iArgument)
    {
        // The argument goes into the first place and the function applied to it into the second:
        // sin(x) becomes the identity at 0 and the sine at 1.
        auto composition = std::make_unique<CFunctionsComposition>(2);
        composition->SetFunction(0, std::move(iArgument));
        composition->SetFunction(1, std::move(iFunction));
        return composition;
    }
};

template <>
struct TParts<IBinaryFunction> {
    using Constant = CConstantBinaryFunction;
    using Combination = CBinaryFunctionsCombination;

    static std::unique_ptr<IBinaryFunction> MakeVariable(std::size_t iIndex)
    {
        // The index is the place in the builder's list of variables, so the first name stands for
        // X whatever it is called, and the second for Y.
        return iIndex == 0 ? MakeBinary<X>() : MakeBinary<Y>();
    }
    static std::unique_ptr<IBinaryFunction> Apply(std::unique_ptr<IFunction> iFunction,
                                                  std::unique_ptr<IBinaryFunction> iArgument)
    {
        return std::make_unique<CBinaryFunctionComposition>(std::move(iFunction), std::move(iArgument));
    }
};

/// For each open name, the objects that stand for it. They belong to the function that they are part of.
template <class TPlaceholder>
class TNameTable {
public:
    std::unique_ptr<TPlaceholder> MakePlaceholder(const CCharString& iName)
    {
        auto placeholder = std::make_unique<TPlaceholder>();
        // The address stays valid while the placeholder moves into the tree, because only the
        // unique_ptr changes hands. A name that occurs again adds to the same entry, so that
        // setting it reaches every occurrence.
        mPlaceholders[iName].push_back(placeholder.get());
        ++mCount;
        return placeholder;
    }

    // The result is a view into the table, empty for an unknown name. Making another placeholder
    // of that name may invalidate it.
    std::span<TPlaceholder* const> Find(const CCharString& iName) const
    {
        const auto entry = mPlaceholders.find(iName);
        return entry == mPlaceholders.end() ? std::span<TPlaceholder* const>() : entry->second;
    }

    // Counts occurrences and not names: for f(x) + f(2) + g(x) the table of functions gives 3,
    // though it has two entries.
    int GetPlaceholdersCount() const { return mCount; }

    std::unique_ptr<IFormulaParameters::NamesIterator> CreateNamesIterator() const
    {
        using Iterator =
            Containers::TStdConstValueIterator<const char*, decltype(mPlaceholders), Containers::CFirstAdapt>;
        return std::make_unique<Iterator>(mPlaceholders);
    }

private:
    std::map<CCharString, std::vector<TPlaceholder*>> mPlaceholders;
    int mCount = 0;
};

// Three separate tables, so that one name can serve in three ways: in a + a(x) + a(x, 1), the
// value, the curve and the surface called a are set independently of each other.
template <class T>
struct TOpenNames {
    TNameTable<typename TParts<T>::Constant> constants;
    TNameTable<CFunctionProxy> functions;
    TNameTable<CBinaryFunctionProxy> binaryFunctions;
};

template <class T>
class TParametrizedFunction final : public TIParametrizedFunction<T> {
public:
    TParametrizedFunction(std::unique_ptr<T> iFunction, TOpenNames<T> iNames)
        : mFunction(std::move(iFunction)), mNames(std::move(iNames))
    {}

    const T& GetFunction() const override { return *mFunction; }

    // False means that the formula does not use the name as a value, and nothing has changed then.
    bool SetParamValue(const CCharString& iName, float iValue) override
    {
        const auto constants = mNames.constants.Find(iName);
        for (auto* const constant : constants)
            constant->SetValue(iValue);
        return !constants.empty();
    }

    bool SetFunction(const CCharString& iName, const IFunction& iFunction) override
    {
        return SetTarget(mNames.functions.Find(iName), iFunction);
    }

    bool SetBinaryFunction(const CCharString& iName, const IBinaryFunction& iFunction) override
    {
        return SetTarget(mNames.binaryFunctions.Find(iName), iFunction);
    }

    using Names = std::unique_ptr<IFormulaParameters::NamesIterator>;
    Names CreateParamNamesIterator() const override { return mNames.constants.CreateNamesIterator(); }
    Names CreateFunctionNamesIterator() const override { return mNames.functions.CreateNamesIterator(); }
    Names CreateBinaryFunctionNamesIterator() const override { return mNames.binaryFunctions.CreateNamesIterator(); }

private:
    /// The first proxy owns the clone and the others borrow it.
    bool SetTarget(auto iProxies, const auto& iTarget)
    {
        // Calls of both kinds share the limit equally, whether they are set yet or not, so the sum
        // holds in whatever order the targets arrive. With 4 calls each target may have 200000 / 4
        // = 50000 objects. The test for no proxies has to come first: it also keeps the division
        // from a count of zero.
        const int calls = mNames.functions.GetPlaceholdersCount() + mNames.binaryFunctions.GetPlaceholdersCount();
        if (iProxies.empty() || !FitsLimits(iTarget, kMaxCalledObjects / calls, kMaxCalledDepth))
            return false;

        // Cloned before anything changes, since the target may be this very formula.
        auto clone = iTarget.Clone();
        // The borrowers turn to the new clone before the owner takes it, so that none of them
        // still points to the old one when the owner lets that go.
        for (auto* const proxy : iProxies.subspan(1))
            proxy->SetFunction(*clone);
        iProxies.front()->SetFunction(std::move(clone));
        return true;
    }

    // Owns every placeholder that the tables below point to.
    std::unique_ptr<T> mFunction;
    TOpenNames<T> mNames;
};

/// Turns a syntax tree into a function object. Any part without a meaning makes the whole null.
template <class T>
class TFormulaBuilder {
    using Parts = TParts<T>;
    using Result = std::unique_ptr<T>;

public:
    /// Without a place for open names, an unknown name is an error.
    TFormulaBuilder(std::vector<CCharString> iVariables, TOpenNames<T>* oOpenNames, CFormulaReader* ioReader = nullptr)
        : mVariables(std::move(iVariables)), mOpenNames(oOpenNames), mReader(ioReader)
    {}

    /// oFault, when given, learns what is wrong when the result is null.
    Result Build(const char* iText, CCharString* oFault)
    {
        Result result;
        try {
            const auto tree = ParseFormula(iText, oFault, mReader);
            // ParseFormula has already written its own fault, so this return passes by the general
            // text below, which would overwrite it.
            if (!tree)
                return nullptr;
            result = BuildNode(*tree);
        } catch (const std::bad_alloc&) {
            // This handler must stand before the next one, since bad_alloc is itself a
            // std::exception.
            mFault = "It takes more memory than there is.";
        } catch (const std::exception&) {
            mFault = "It cannot be built.";
        }
        if (!result && oFault)
            *oFault = mFault.empty() ? "It is not a formula." : mFault.c_str();
        return result;
    }

private:
    /// Keeps the first fault: the build stops at it.
    Result Refuse(const SFormulaNode& iNode, const std::string& iFault)
    {
        // The fault is never cleared, so a builder serves for one formula; the functions below
        // make a new one each time.
        if (mFault.empty())
            mFault = Describe(iNode) + iFault;
        return nullptr;
    }

    /// "'gain' at character 3".
    static std::string Describe(const SFormulaNode& iNode)
    {
        constexpr std::size_t kLongest = 24;
        const std::string_view text = iNode.text.GetView();
        std::string name = "'" + std::string(text.substr(0, kLongest)) + (text.size() > kLongest ? "...'" : "'");
        return iNode.position > 0 ? name + " at character " + std::to_string(iNode.position) : name;
    }

    // Calls itself for the arguments through BuildUnaryCall and BuildBinaryCall. The depth is
    // bounded, because ParseFormula refuses a tree of more than kMaxFormulaDepth levels. For 2 *
    // sin(x), the product has two children: the constant 2, and a call with one child, which
    // becomes the sine of the variable.
    Result BuildNode(const SFormulaNode& iNode)
    {
        switch (iNode.kind) {
        case EFormulaNode::kNumber:
            // Read as a double and then narrowed, so whole numbers are exact only up to 2^24:
            // 16777217 becomes 16777216.
            return MakeConstant(static_cast<float>(Core::ParseDouble(iNode.text).value_or(0)));
        case EFormulaNode::kBoolean:
            return MakeConstant(iNode.text == "true" ? 1 : 0);
        case EFormulaNode::kIdentifier:
            return BuildIdentifier(iNode);
        case EFormulaNode::kString:
            return Refuse(iNode, " is a text, and a formula counts with numbers only.");
        case EFormulaNode::kDateTime:
            return Refuse(iNode, " is a date, and a formula counts with numbers only.");
        case EFormulaNode::kModulo:
            return Refuse(iNode, " has no meaning in a formula.");
        default:
            break;
        }
        // From here on operators and calls are alike, and the number of children alone decides: -x
        // goes the same way as abs(x), and x + 1 the same way as min(x, 1).
        if (iNode.children.size() == 1)
            return BuildUnaryCall(iNode);
        if (iNode.children.size() == 2)
            return BuildBinaryCall(iNode);
        if (iNode.children.empty())
            return Refuse(iNode, " has no argument.");
        return Refuse(iNode,
                      " has " + std::to_string(iNode.children.size()) + " arguments, and a function takes one or two.");
    }

    static Result MakeConstant(float iValue) { return std::make_unique<typename Parts::Constant>(iValue); }

    Result BuildIdentifier(const SFormulaNode& iNode)
    {
        // Tested before the variables and the open names, so neither can take the name pi for
        // itself.
        if (iNode.text == "pi")
            return MakeConstant(std::numbers::pi_v<float>);
        for (std::size_t index = 0; index < mVariables.size(); ++index) {
            if (iNode.text == mVariables[index])
                return Parts::MakeVariable(index);
        }
        // In this mode an unknown name is no fault here; whoever sets the values finds it through
        // the names iterator.
        if (mOpenNames)
            return mOpenNames->constants.MakePlaceholder(iNode.text);
        // Each variable brings its own "and", so the list reads well at any length: "x and pi" for
        // a curve of x, and just "pi" for a constant.
        std::string known;
        for (const CCharString& variable : mVariables)
            known += std::string(variable.GetView()) + " and ";
        return Refuse(iNode, " is not a name that it knows: it knows only " + known + "pi.");
    }

    Result BuildUnaryCall(const SFormulaNode& iNode)
    {
        // The function is looked up before its argument is built, so when both are unknown, as in
        // foo(bar), the message names the outer one.
        auto function =
            FindFunction(iNode, kUnaryOperators, kUnaryFunctions, mOpenNames ? &mOpenNames->functions : nullptr);
        if (!function)
            return RefuseFunction(iNode, kBinaryFunctions, " takes two arguments.");
        Result argument = BuildNode(iNode.children[0]);
        return argument ? Parts::Apply(std::move(function), std::move(argument)) : nullptr;
    }

    Result BuildBinaryCall(const SFormulaNode& iNode)
    {
        auto function = FindFunction(iNode, kBinaryOperators, kBinaryFunctions,
                                     mOpenNames ? &mOpenNames->binaryFunctions : nullptr);
        if (!function)
            return RefuseFunction(iNode, kUnaryFunctions, " takes one argument.");
        Result left = BuildNode(iNode.children[0]);
        // The right side is not built once the left has failed, so the fault nearest the start of
        // the two is the one reported. The test below covers a failure of either.
        Result right = left ? BuildNode(iNode.children[1]) : nullptr;
        if (!right)
            return nullptr;
        // The order of the operands matters to operators such as the difference, the division and
        // the power.
        return std::make_unique<typename Parts::Combination>(std::move(left), std::move(right), std::move(function));
    }

    /// A call that names no function of its number of arguments, or the remainder, which has no meaning.
    template <class I, std::size_t kCount>
    Result RefuseFunction(const SFormulaNode& iNode, const TRow<const char*, I> (&iOthers)[kCount],
                          const char* iOtherCount)
    {
        if (iNode.kind != EFormulaNode::kCall)
            return Refuse(iNode, " has no meaning in a formula.");
        // The object is made only to see whether the name exists with the other number of
        // arguments, and is dropped at once: max(3) is told that max takes two.
        if (MakeFromTable(iOthers, iNode.text))
            return Refuse(iNode, iOtherCount);
        return Refuse(iNode, " is not a function that it knows.");
    }

    static auto FindFunction(const SFormulaNode& iNode, const auto& iOperators, const auto& iFunctions, auto* ioOpen)
    {
        if (iNode.kind != EFormulaNode::kCall)
            return MakeFromTable(iOperators, iNode.kind);
        // Built-in functions go before open names, but only those with this number of arguments:
        // where names are open, min(x) finds no function of one argument called min and becomes a
        // placeholder for a curve of that name.
        auto function = MakeFromTable(iFunctions, iNode.text);
        if (!function && ioOpen)
            function = ioOpen->MakePlaceholder(iNode.text);
        return function;
    }

    std::vector<CCharString> mVariables;
    // Null when unknown names are to be refused. Otherwise it belongs to the caller and is filled
    // during the build.
    TOpenNames<T>* mOpenNames;
    CFormulaReader* mReader;
    std::string mFault;
};

template <class T>
std::unique_ptr<TIParametrizedFunction<T>> BuildParametrized(const char* iText, std::vector<CCharString> iVariables,
                                                             CCharString* oFault)
{
    // When the build fails, the placeholders are gone with the unfinished tree and these tables
    // point to nothing that lives. They are then dropped unread, and are handed on only together
    // with a finished function.
    TOpenNames<T> names;
    auto function = TFormulaBuilder<T>(std::move(iVariables), &names).Build(iText, oFault);
    return function ? std::make_unique<TParametrizedFunction<T>>(std::move(function), std::move(names)) : nullptr;
}

}  // namespace

std::unique_ptr<IConstant> BuildConstantFormula(const char* iText, CCharString* oFault)
{
    return TFormulaBuilder<IConstant>({}, nullptr).Build(iText, oFault);
}

std::unique_ptr<IConstant> BuildConstantFormula(const char* iText, CFormulaReader& ioReader, CCharString* oFault)
{
    return TFormulaBuilder<IConstant>({}, nullptr, &ioReader).Build(iText, oFault);
}

std::unique_ptr<IFunction> BuildFunctionFormula(const char* iText, const CCharString& iVariable, CCharString* oFault)
{
    return TFormulaBuilder<IFunction>({iVariable}, nullptr).Build(iText, oFault);
}

std::unique_ptr<TIParametrizedFunction<IConstant>> BuildParametrizedConstantFormula(const char* iText,
                                                                                    CCharString* oFault)
{
    return BuildParametrized<IConstant>(iText, {}, oFault);
}

std::unique_ptr<TIParametrizedFunction<IFunction>> BuildParametrizedCurveFormula(const char* iText,
                                                                                 const CCharString& iVariable,
                                                                                 CCharString* oFault)
{
    return BuildParametrized<IFunction>(iText, {iVariable}, oFault);
}

std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> BuildParametrizedSurfaceFormula(
    const char* iText, const CCharString& iFirstVariable, CCharString* oFault)
{
    return BuildParametrized<IBinaryFunction>(iText, {iFirstVariable, "y"}, oFault);
}

CCharString DescribeBuiltInFunctionCall(const char* iName, int iArguments)
{
    // A view, so that the comparison with the keys of the tables is one of characters and not of
    // addresses.
    const std::string_view name = Core::ViewOf(iName);
    const auto named = [&](const auto& iTable) {
        return std::ranges::any_of(iTable, [&](const auto& iRow) { return name == iRow.key; });
    };
    // Only a wrong number of arguments is explained: sin with 2 gives "sin, which takes one
    // argument", while sin with 1 matches neither test and comes back as it is.
    if (iArguments != 1 && named(kUnaryFunctions))
        return CCharString(iName) + ", which takes one argument";
    if (iArguments != 2 && named(kBinaryFunctions))
        return CCharString(iName) + ", which takes two arguments";
    return iName;
}

CCharString ExplainFormulaFault(const CCharString& iFault)
{
    // An empty fault stays empty, so that the message it is added to does not end in a stray
    // blank.
    return iFault.IsEmpty() ? iFault : CCharString(" ") + iFault;
}

CCharString ExplainConstantFormulaFault(const char* iText)
{
    CCharString fault;
    // Builds the whole formula and throws it away, so the answer agrees with what
    // BuildConstantFormula accepts, at the cost of a full build.
    return BuildConstantFormula(iText, &fault) ? CCharString() : ExplainFormulaFault(fault);
}

}  // namespace Vireo::SkinEngine
