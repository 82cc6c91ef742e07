/*
 * Reads the attributes that several MODEL elements have in common and applies them to the object
 * being built, with a fallback where one is absent. An optional prefix lets one element carry the
 * same attributes for more than one object. The readers of switches and of the refresh time also
 * publish the property as a parameter named after the element's id, so an element without an id
 * gets the setting but no parameter. The readers of link and connection ends log an error and
 * return false when an end is missing.
 */
#include "Vireo/DataModel/CaptureValueWrapper.h"
#include "Vireo/SkinEngine/Model/ModelSwitches.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <algorithm>

// The readers of the attributes that many MODEL elements share.
namespace Vireo::SkinEngine {

using Core::CCharString;
using namespace DataModel::Objects;

namespace {

// Any separator has to be part of the prefix: "x." and "min" give "x.min", but "x" and "min" give
// "xmin".
CCharString Prefixed(const char* iPrefix, const char* iName)
{
    return CCharString(iPrefix) + iName;
}

/// Flags, then a width and a precision of at most two digits each: what a number format can hold and nothing more.
bool IsValueFormat(std::string_view iText)
{
    std::size_t position = 0;
    // Moves the shared position past at most iMost characters of the given set; finding none is no
    // error, which makes each part of the format optional.
    const auto skip = [&](std::string_view iCharacters, std::size_t iMost) {
        const std::size_t start = position;
        while (position < iText.size() && position - start < iMost &&
               iCharacters.find(iText[position]) != std::string_view::npos)
            ++position;
        return position - start;
    };
    constexpr std::string_view kDigits = "0123456789";
    // Zero counts as a flag here. In "+08.3" the flags take "+0", the width "8" and the precision
    // "3", which reaches the end and passes.
    skip("-+ 0#", 5);
    skip(kDigits, 2);
    if (position < iText.size() && iText[position] == '.') {
        ++position;
        skip(kDigits, 2);
    }
    // Anything left over fails the text, such as a letter, a '*' or a second '%', because the
    // caller puts its own '%' and 'f' around it. "5.123" stops after "5.12" and is refused; so is
    // an empty text.
    return !iText.empty() && position == iText.size();
}

}  // namespace

bool CSkinModelFactory::ReadParamInfo(CSkinModelFactory& ioFactory, IParamInfo& ioInfo, const Attributes& iAttributes,
                                      const char* iPrefix)
{
    iPrefix = iPrefix ? iPrefix : "";
    const char* const type = FindAttribute(iAttributes, Prefixed(iPrefix, "type"));
    ioInfo.SetType(type ? ValueTypeFromName(type) : kFloatParam);
    // Set before min and max are read, so that a boolean without them gets 0 to 1 while written
    // ones still win.
    if (ioInfo.GetType() == kBooleanParam) {
        ioInfo.SetMin(0);
        ioInfo.SetMax(1);
    }
    // Kept as text to tell a written max from one that was merely the info's own, which matters
    // for the warning below.
    const char* const maxText = FindAttribute(iAttributes, Prefixed(iPrefix, "max"));
    // Without a value in the attribute, the number that the info already holds stays.
    const auto readNumber = [&](const char* iName, float iCurrent) {
        return FindFloatAttribute(iAttributes, Prefixed(iPrefix, iName)).value_or(iCurrent);
    };
    ioInfo.SetMax(readNumber("max", ioInfo.GetMax()));
    ioInfo.SetMin(readNumber("min", ioInfo.GetMin()));
    ioInfo.SetDefault(readNumber("default", ioInfo.GetDefault()));
    ioInfo.SetUnit(FindAttribute(iAttributes, Prefixed(iPrefix, "unit")));
    ReadNameAndComment(iAttributes, ioInfo, iPrefix);

    const char* const values = FindAttribute(iAttributes, Prefixed(iPrefix, "enum_values"));
    // The list counts only when the type is written as "enumeration"; otherwise it is ignored and
    // the read still succeeds.
    if (!values || !type || std::string_view(type) != "enumeration")
        return true;
    // Counts separators, not names, which is the distance from the first value to the last:
    // "Sine;Saw;Square" gives 2, for the values 0, 1 and 2 when min is 0.
    const int count = static_cast<int>(std::ranges::count(std::string_view(values), ';'));
    if (maxText && ioInfo.GetMax() - ioInfo.GetMin() != static_cast<float>(count))
        ioFactory.mLog.LogWarning(
            "the number of values in the enumeration list is different from specified min/max range");
    // The list wins over a written max, even after the warning: min 1 and three names give max 3.
    ioInfo.SetMax(ioInfo.GetMin() + static_cast<float>(count));
    auto names = std::make_unique<CParamTextEnumValueBuilderString>(ioInfo);
    names->SetValue(values);
    names->GetMutableInfo().SetName("Enum Values");
    // The id "mode" without a prefix publishes the list as "mode.enum_values".
    const CCharString name = GetTextAttribute(iAttributes, "id") + iPrefix + ".enum_values";
    return ioFactory.mModel.AddString(name.GetText(), std::move(names), kExposeObject | kExposeInfo | kExposeDefault);
}

bool CSkinModelFactory::ReadNameAndComment(const Attributes& iAttributes, DataModel::IObjectInfo& ioInfo,
                                           const char* iPrefix)
{
    iPrefix = iPrefix ? iPrefix : "";
    // Name and comment are set even when their attributes are absent, so the setters must accept
    // what FindAttribute returns then.
    ioInfo.SetName(FindAttribute(iAttributes, Prefixed(iPrefix, "name")));
    ioInfo.SetComment(FindAttribute(iAttributes, Prefixed(iPrefix, "comment")));
    return true;
}

void CSkinModelFactory::ReadPersistenceFlags(const Attributes& iAttributes, CSkinModelFactory& ioFactory,
                                             const char* iId)
{
    // Only the exact text "true" counts. The two flags are independent, and the id is the
    // caller's, not read from the attributes.
    if (AttributeEquals(iAttributes, "persistent", "true"))
        ioFactory.AppendPersistentId(iId);
    if (AttributeEquals(iAttributes, "exposed", "true"))
        ioFactory.AppendExposedId(iId);
}

// Words a reference for an error message, telling apart an absent attribute, a written name, an
// empty one and an empty one whose cause the parser knows. Only the last also gets a report key.
CSkinModelFactory::SReference CSkinModelFactory::DescribeReference(const Attributes& iAttributes,
                                                                   const CCharString& iAttribute) const
{
    const CCharString element = NameElement(mParser.GetWrittenElementName().GetText(), iAttributes);
    const char* const id = FindAttribute(iAttributes, iAttribute);
    if (!id)
        return {element + " without " + iAttribute};
    if (*id)
        return {element + ", " + iAttribute + " " + Quote(id)};
    const CCharString cause = mParser.FindEmptiedAttributeCause(iAttribute);
    if (cause.IsEmpty())
        return {element + " with an empty " + iAttribute};
    // The key leaves out the element, so many elements emptied by one cause share a key, and
    // LogMissingObject reports them once.
    return {element + " with an empty " + iAttribute + " (" + cause + ")", iAttribute + " " + cause};
}

bool CSkinModelFactory::ApplyValueFormat(CSkinModelFactory& ioFactory, CParamDataToText& ioConverter,
                                         const Attributes& iAttributes)
{
    if (const char* format = FindAttribute(iAttributes, "value_format")) {
        if (IsValueFormat(format)) {
            // "5.2" becomes "%5.2f". A refused format leaves the converter with the one it had.
            ioConverter.SetFormat((CCharString("%") + format + "f").GetText());
        } else {
            ioFactory.mLog.LogWarning(NameElement(ioFactory.mParser.GetWrittenElementName().GetText(), iAttributes) +
                                      ", '" + Quote(format) + "' : Invalid value format. Using default.");
        }
    }
    if (const char* content = FindAttribute(iAttributes, "content"))
        ioConverter.SetTextTemplate(content);
    // Suffix and significant digits are set on each call: without their attributes the converter
    // gets false and -1, whatever it held before.
    ioConverter.SetUnitPrefix(AttributeEquals(iAttributes, "value_suffix", "true"));
    ioConverter.SetSignificantDigits(GetIntegerAttribute(iAttributes, "significant_digits", -1));
    return true;
}

bool CSkinModelFactory::ApplyEnabledAttribute(CSkinModelFactory& ioFactory, Core::IEnable& ioObject,
                                              const Attributes& iAttributes, const char* iPrefix)
{
    iPrefix = iPrefix ? iPrefix : "";
    // Enabled unless the text is exactly "false", so an absent attribute or any other word
    // switches the object on.
    ioObject.SetEnabled(!AttributeEquals(iAttributes, Prefixed(iPrefix, "enabled"), "false"));
    const CCharString id = GetTextAttribute(iAttributes, "id");
    if (id.IsEmpty())
        return true;
    // The id "lfo" with the prefix "x." gives "lfo.x.enabled".
    const CCharString name = id + "." + iPrefix + "enabled";
    // The starting value is read back from the object, after the attribute has been applied. The
    // parameter is bound to the object's own getter and setter and gets its change event.
    return ioFactory.PublishParameter(
        name, MakeSwitchInfo(EModelSwitch::kEnabled, name, ioObject.IsEnabled() ? 1.f : 0.f),
        DataModel::BindProperty(ioObject, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled,
                                &ioObject.GetEnabledChangedEventProvider()),
        true);
}

bool CSkinModelFactory::ApplyReverseAttribute(const Attributes& iAttributes, CSkinModelFactory& ioFactory,
                                              DataModel::IReverse& ioObject, const char* iPrefix)
{
    iPrefix = iPrefix ? iPrefix : "";
    // The opposite default of the enabled switch: only the exact text "true" reverses, and an
    // absent attribute sets the object to not reversed.
    ioObject.SetReverse(AttributeEquals(iAttributes, Prefixed(iPrefix, "reverse"), "true"));
    const CCharString id = GetTextAttribute(iAttributes, "id");
    if (id.IsEmpty())
        return true;
    const CCharString name = id + "." + iPrefix + "reverse";
    return ioFactory.PublishParameter(
        name, MakeSwitchInfo(EModelSwitch::kReverse, name, ioObject.IsReversed() ? 1.f : 0.f),
        DataModel::BindProperty(ioObject, &DataModel::IReverse::IsReversed, &DataModel::IReverse::SetReverse,
                                &ioObject.GetReverseChangedEventProvider()),
        true);
}

bool CSkinModelFactory::ApplyRefreshTime(const Attributes& iAttributes, CSkinModelFactory& ioFactory,
                                         Core::IRefreshTime& ioObject)
{
    const int before = ioObject.GetRefreshTime();
    // Without the attribute the object is given the time it already had.
    ioObject.SetRefreshTime(GetIntegerAttribute(iAttributes, "refresh_time_ms", before));
    const CCharString id = GetTextAttribute(iAttributes, "id");
    if (id.IsEmpty())
        return true;
    const CCharString name = id + ".refresh_time_ms";
    // Bound without a change event, unlike the enabled and reverse switches.
    return ioFactory.PublishParameter(
        name, MakeSwitchInfo(EModelSwitch::kRefreshTime, name, static_cast<float>(before)),
        DataModel::BindProperty(ioObject, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime),
        true);
}

bool CSkinModelFactory::ReadLinkEnds(const Attributes& iAttributes, CSkinModelFactory& ioFactory, CCharString& oFrom,
                                     CCharString& oTo)
{
    oFrom = GetTextAttribute(iAttributes, "from");
    oTo = GetTextAttribute(iAttributes, "to");
    // An empty attribute counts as missing. Both outputs are written even when the read fails, so
    // callers must go by the result.
    if (!oFrom.IsEmpty() && !oTo.IsEmpty())
        return true;
    // With both ends missing, the message names only "to".
    ioFactory.mLog.LogError(ioFactory.mParser.GetCurrentElementName() + ": invalid link, missing " +
                            (oTo.IsEmpty() ? "to" : "from") + " attribute.");
    return false;
}

bool CSkinModelFactory::ReadConnectionEnds(const Attributes& iAttributes, CSkinModelFactory& ioFactory,
                                           CCharString& oFirst, CCharString& oSecond)
{
    oFirst = GetTextAttribute(iAttributes, "id1");
    oSecond = GetTextAttribute(iAttributes, "id2");
    if (!oFirst.IsEmpty() && !oSecond.IsEmpty())
        return true;
    // Follows the rule of ReadLinkEnds: with both missing, only "id2" is named.
    ioFactory.mLog.LogError(ioFactory.mParser.GetCurrentElementName() + ": invalid connection, missing " +
                            (oSecond.IsEmpty() ? "id2" : "id1") + " attribute.");
    return false;
}

}  // namespace Vireo::SkinEngine
