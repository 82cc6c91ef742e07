#pragma once

#include "Vireo/CoreUtilities/Collection.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/Serialization/Serializable.h"
#include "Vireo/System/MTEventProvider.h"
#include "VireoExt/DXPlugin/Com/MediaParams.h"

namespace VireoExt::DXPlugin {

using IParamsInfoList = Vireo::Containers::TIConstVector<Vireo::DataModel::Objects::IConstParamInfo>;

/// One media parameter seen as a capture object, so that the core and the editor read and write the value that the
/// host automates. Used on the editor's thread; its value-changed event may fire on the streaming thread.
class CDXParamAdapter : public Vireo::DataModel::IParam {
public:
    CDXParamAdapter(int iMediaIndex, int iListPosition, const IParamsInfoList& iInfos)
        : mMediaIndex(iMediaIndex), mListPosition(iListPosition), mInfos(&iInfos)
    {}

    /// Neither is counted; both outlive the adapter.
    void Connect(IMediaParams* iParams, IMediaParamsUICallback* iCallback)
    {
        mParams = iParams;
        mCallback = iCallback;
    }
    /// Raised by the media parameters when the value changes.
    void NotifyValueChanged() const { mValueChanged.Notify(); }

    float GetValue() const override;
    void SetValue(float iValue) override;
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return mCaptured; }
    Vireo::Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Vireo::Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    Vireo::Core::IEventProvider& GetValueChangedEventProvider() const override { return mValueChanged; }
    const Vireo::DataModel::Objects::IConstParamInfo& GetInfo() const override { return (*mInfos)[mListPosition]; }

private:
    DWORD mMediaIndex;
    int mListPosition;
    const IParamsInfoList* mInfos;
    IMediaParams* mParams = nullptr;
    IMediaParamsUICallback* mCallback = nullptr;
    mutable Vireo::System::CMTEventProvider mValueChanged;
    mutable Vireo::System::CMTEventProvider mBeginCapture;
    mutable Vireo::System::CMTEventProvider mEndCapture;
    bool mCaptured = false;
};

/// The adapters of media parameters iFirst and on, one for each descriptor of the list, seen through TInterface.
template <class TInterface>
class TDXParamAdapters : public Vireo::CoreUtilities::TCollection<CDXParamAdapter, TInterface> {
public:
    TDXParamAdapters(const IParamsInfoList& iInfos, int iFirst)
    {
        for (int i = 0; i < iInfos.GetCount(); ++i)
            this->Emplace(iFirst + i, i, iInfos);
    }
    void ConnectMediaParams(IMediaParams* iParams, IMediaParamsUICallback* iCallback)
    {
        for (int i = 0; i < this->GetCount(); ++i)
            this->At(i).Connect(iParams, iCallback);
    }
};

/// The filter's outputs, numbered after the inputs. The editor only reads them: a write would reach the host as an
/// automation change.
using CConstDXParamsAdapter = TDXParamAdapters<Vireo::DataModel::IConstParam>;

/// The input parameters, "Bypass" first. Stored as "paramCount" and "param0"... for those after "Bypass".
class CDXParamsAdapter : public TDXParamAdapters<Vireo::DataModel::IParam>, public Vireo::Serialization::ISerializable {
public:
    explicit CDXParamsAdapter(const IParamsInfoList& iInfos) : TDXParamAdapters(iInfos, 0) {}
    bool Serialize(Vireo::Serialization::IWriteDataStream& ioStream) const override;
    /// Without "paramCount" it reads as many values as there are parameters.
    bool DeSerialize(Vireo::Serialization::IReadDataStream& ioStream) override;
};

}  // namespace VireoExt::DXPlugin
