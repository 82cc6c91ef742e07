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
    /// Any thread; takes no lock.
    CDXParamAdapter(int iMediaIndex, int iListPosition, const IParamsInfoList& iInfos)
        : mMediaIndex(iMediaIndex), mListPosition(iListPosition), mInfos(&iInfos)
    {}

    /// Neither is counted; both outlive the adapter. Any thread; takes no lock.
    void Connect(IMediaParams* iParams, IMediaParamsUICallback* iCallback)
    {
        mParams = iParams;
        mCallback = iCallback;
    }
    /// Raised by the media parameters when the value changes, on the thread that changed it. Any thread; takes no lock.
    void NotifyValueChanged() const { mValueChanged.Notify(); }

    /// The media parameter's current value. GUI thread; takes the envelope lock.
    float GetValue() const override;
    /// As the host's editor would: the host hears of it, and an idle filter applies it at once. GUI thread; takes what
    /// the media parameters' ParamsChanged takes.
    void SetValue(float iValue) override;
    /// The host starts recording the gesture. GUI thread; takes the envelope lock and the callback lock.
    void BeginCapture() override;
    /// GUI thread; takes the envelope lock and the callback lock.
    void EndCapture() override;
    /// GUI thread; takes no lock.
    bool IsCaptured() const override { return mCaptured; }
    /// GUI thread; takes no lock.
    Vireo::Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    /// GUI thread; takes no lock.
    Vireo::Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    /// Its event may fire on any thread. GUI thread; takes no lock.
    Vireo::Core::IEventProvider& GetValueChangedEventProvider() const override { return mValueChanged; }
    /// Any thread; takes no lock.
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
    /// Any thread; takes no lock.
    TDXParamAdapters(const IParamsInfoList& iInfos, int iFirst)
    {
        for (int i = 0; i < iInfos.GetCount(); ++i)
            this->Emplace(iFirst + i, i, iInfos);
    }
    /// Any thread; takes no lock.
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
    /// Any thread; takes no lock.
    explicit CDXParamsAdapter(const IParamsInfoList& iInfos) : TDXParamAdapters(iInfos, 0) {}
    /// Part of the state, which the caller saves under the state lock. Any thread; takes the envelope locks.
    bool Serialize(Vireo::Serialization::IWriteDataStream& ioStream) const override;
    /// Without "paramCount" it reads as many values as there are parameters. Part of the state, which the caller
    /// loads under the state lock. Any thread; takes what SetValue takes.
    bool DeSerialize(Vireo::Serialization::IReadDataStream& ioStream) override;
};

}  // namespace VireoExt::DXPlugin
