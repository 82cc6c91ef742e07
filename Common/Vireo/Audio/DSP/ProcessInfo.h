#pragma once

#include "Vireo/Containers/Vector.h"
#include "Vireo/CoreUtilities/Collection.h"
#include "Vireo/DataModel/Descriptors/ObjectInfo.h"

namespace Vireo::Audio::DSP {

class IInputInfo : public virtual DataModel::IConstObjectInfo {};
class IOutputInfo : public virtual DataModel::IConstObjectInfo {};

/// The audio inputs and outputs of a filter, one for each channel. Fixed once the filter is built. Every function: Any
/// thread; takes no lock.
class IProcessInfo {
public:
    virtual ~IProcessInfo() = default;
    virtual const Containers::TIConstVector<IInputInfo>& GetInputsInfo() const = 0;
    virtual const Containers::TIConstVector<IOutputInfo>& GetOutputsInfo() const = 0;
};

class CInputInfo : public DataModel::CObjectInfo, public IInputInfo {
public:
    CInputInfo() : CObjectInfo("In") {}
};

class COutputInfo : public DataModel::CObjectInfo, public IOutputInfo {
public:
    COutputInfo() : CObjectInfo("Out") {}
};

class CProcessInfo : public IProcessInfo {
public:
    CProcessInfo(int iInputs, int iOutputs) : mInputs(iInputs), mOutputs(iOutputs) {}

    const Containers::TIConstVector<IInputInfo>& GetInputsInfo() const override { return mInputs; }
    const Containers::TIConstVector<IOutputInfo>& GetOutputsInfo() const override { return mOutputs; }

private:
    CoreUtilities::TCollection<CInputInfo, IInputInfo> mInputs;
    CoreUtilities::TCollection<COutputInfo, IOutputInfo> mOutputs;
};

}  // namespace Vireo::Audio::DSP
