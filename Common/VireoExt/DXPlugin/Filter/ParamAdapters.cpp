#include "VireoExt/DXPlugin/Filter/ParamAdapters.h"

#include <string>

namespace VireoExt::DXPlugin {

float CDXParamAdapter::GetValue() const
{
    float value = 0;
    if (mParams)
        mParams->GetParam(mMediaIndex, &value);
    return value;
}

void CDXParamAdapter::SetValue(float iValue)
{
    DWORD index = mMediaIndex;
    if (mCallback)
        mCallback->ParamsChanged(&index, 1, &iValue);
}

void CDXParamAdapter::BeginCapture()
{
    if (mCaptured)
        return;
    DWORD index = mMediaIndex;
    if (mCallback)
        mCallback->ParamsBeginCapture(&index, 1);
    mCaptured = true;
    mBeginCapture.Notify();
}

void CDXParamAdapter::EndCapture()
{
    if (!mCaptured)
        return;
    DWORD index = mMediaIndex;
    if (mCallback)
        mCallback->ParamsEndCapture(&index, 1);
    mCaptured = false;
    mEndCapture.Notify();
}

bool CDXParamsAdapter::Serialize(Vireo::Serialization::IWriteDataStream& ioStream) const
{
    if (GetCount() < 2)
        return true;
    bool written = ioStream.WriteInt("paramCount", GetCount() - 1);
    for (int i = 0; i + 1 < GetCount(); ++i)
        written = ioStream.WriteFloat("param" + std::to_string(i), At(i + 1).GetValue()) && written;
    return written;
}

bool CDXParamsAdapter::DeSerialize(Vireo::Serialization::IReadDataStream& ioStream)
{
    if (GetCount() < 2)
        return true;
    int count = GetCount() - 1;
    const bool haveCount = ioStream.ReadInt("paramCount", count);
    for (int i = 0; i < std::min(count, GetCount() - 1); ++i) {
        float value;
        if (ioStream.ReadFloat("param" + std::to_string(i), value))
            At(i + 1).SetValue(value);
    }
    return haveCount;
}

}  // namespace VireoExt::DXPlugin
