#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"

namespace Vireo::Audio::Plugin {

using DataModel::BindConstProperty;
using DataModel::BindProperty;
using DataModel::SParamProperty;
using DataModel::Objects::CParamInfo;

namespace {

constexpr SMIDICCFieldName kPublishedFields[] = {
    {EMIDICCField::kChannel, ".channel", " Channel"},
    {EMIDICCField::kNumber, ".cc", " CC"},
    {EMIDICCField::kMin, ".min", " min"},
    {EMIDICCField::kMax, ".max", " max"},
    {EMIDICCField::kEnabled, ".enabled", " Enabled"},
};

const char* GetTitle(EMIDICCField iField)
{
    for (const SMIDICCFieldName& name : kPublishedFields) {
        if (name.field == iField)
            return name.title;
    }
    return " Curve";
}

CParamInfo MakeInteger(const Core::CCharString& iName, float iMax, float iDefault)
{
    CParamInfo info(iName.GetText(), DataModel::Objects::kIntegerParam, iMax,
                    std::make_unique<DataModel::Objects::CParamValueToText>("%.0f", "{value}"));
    info.StoreDefault(iDefault);
    return info;
}

}  // namespace

std::span<const SMIDICCFieldName> GetPublishedMIDICCFields()
{
    return kPublishedFields;
}

SParamProperty BindMIDICCSetting(IMIDICCSetting& ioSetting, EMIDICCField iField, bool iWithEvents)
{
    Core::IEventProvider* changed = iWithEvents ? &ioSetting.GetChangedEventProvider() : nullptr;
    switch (iField) {
    case EMIDICCField::kChannel:
        return BindProperty(ioSetting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, changed);
    case EMIDICCField::kNumber:
        return BindProperty(ioSetting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, changed);
    case EMIDICCField::kMin:
        return BindProperty(ioSetting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, changed);
    case EMIDICCField::kMax:
        return BindProperty(ioSetting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, changed);
    case EMIDICCField::kEnabled:
        return BindEnable(ioSetting, iWithEvents ? &ioSetting.GetEnabledChangedEventProvider() : nullptr);
    case EMIDICCField::kCurve:
        return BindProperty(ioSetting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, changed);
    }
    return {};
}

CParamInfo MakeMIDICCSettingInfo(EMIDICCField iField, const DataModel::Objects::IConstParamInfo& iParam)
{
    const Core::CCharString name = Core::CCharString(Core::ViewOf(iParam.GetName())) + GetTitle(iField);
    switch (iField) {
    case EMIDICCField::kChannel:
        return MakeInteger(name, 16, 0);
    case EMIDICCField::kNumber:
        return MakeInteger(name, 127, 65);
    case EMIDICCField::kMin:
    case EMIDICCField::kMax: {
        CParamInfo info(iParam);
        info.StoreName(name.GetText());
        return info;
    }
    case EMIDICCField::kEnabled:
        return CParamInfo(name.GetText(), DataModel::Objects::kBooleanParam, 1,
                          std::make_unique<DataModel::Objects::CEnumToText>(0, "Off;On"));
    case EMIDICCField::kCurve:
        return MakeInteger(name, Math::kResponseCurvesCount - 1, Math::kCurveLinear);
    }
    return CParamInfo(name.GetText());
}

SParamProperty BindMIDICCMessageChannel(const IConstMIDICCMessage& iMessage)
{
    return BindConstProperty(iMessage, &IConstMIDICCMessage::GetChannel, &iMessage.GetEventProvider());
}

SParamProperty BindMIDICCMessageController(const IConstMIDICCMessage& iMessage)
{
    return BindConstProperty(iMessage, &IConstMIDICCMessage::GetController, &iMessage.GetEventProvider());
}

SParamProperty BindBool(DataModel::IBool& ioFlag)
{
    return BindProperty(ioFlag, &DataModel::IConstBool::GetValue, &DataModel::IBool::SetValue);
}

SParamProperty BindEnable(Core::IEnable& ioObject, Core::IEventProvider* ioChanged)
{
    return BindProperty(ioObject, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, ioChanged);
}

SParamProperty BindCaptureParam(DataModel::Objects::CCaptureParam& ioParam)
{
    SParamProperty property =
        BindProperty(ioParam, &DataModel::Objects::CCaptureParam::GetValue,
                     &DataModel::Objects::CCaptureParam::SetValue, &ioParam.GetValueChangedEventProvider());
    return property.WithCapture(ioParam);
}

SParamProperty BindPaused(DataModel::CTimerProxy& ioProxy)
{
    return BindProperty(ioProxy, &DataModel::CTimerProxy::IsPaused, &DataModel::CTimerProxy::SetPaused);
}

CParamInfo MakePausedInfo(const char* iName)
{
    return CParamInfo(iName, DataModel::Objects::kBooleanParam, 1);
}

}  // namespace Vireo::Audio::Plugin
