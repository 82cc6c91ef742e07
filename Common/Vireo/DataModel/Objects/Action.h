#pragma once

#include "Vireo/Core/Enable.h"
#include "Vireo/Core/Ownership.h"
#include "Vireo/DataModel/Descriptors/ActionInfo.h"
#include "Vireo/Runtime/TypeInfo.h"

namespace Vireo::DataModel::Objects {

/// A named command that menus, buttons and skins trigger.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand {
public:
    virtual const IConstActionInfo& GetInfo() const = 0;
};

class IAction : public virtual IConstAction, public virtual Core::IEnable {};

/// The descriptor of an action, as a base for its implementations.
class CDescribedAction : public virtual IConstAction {
public:
    const IConstActionInfo& GetInfo() const override { return mInfo; }
    /// For whoever creates the action.
    CActionInfo& GetMutableInfo() { return mInfo; }

private:
    CActionInfo mInfo;
};

/// Runs its command, if it has one, while it is enabled.
class CAction : public IAction, public CDescribedAction, public Core::CEnable {
public:
    explicit CAction(Core::TOwnership<Core::ICommand> iCommand = nullptr) : mCommand(std::move(iCommand)) {}

    CAction(const char* iName, std::function<void()> iWork) : CAction(Core::MakeCommand(std::move(iWork)))
    {
        GetMutableInfo().StoreName(iName);
    }

    void Execute() override
    {
        if (IsEnabled() && mCommand)
            mCommand->Execute();
    }

private:
    Core::TOwnership<Core::ICommand> mCommand;
};

}  // namespace Vireo::DataModel::Objects

namespace Vireo::Runtime {

template <>
inline constexpr const char* kTypeId<DataModel::Objects::IConstAction> = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";

}  // namespace Vireo::Runtime
