#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Vireo::Core {

/// Something to be run later: a listener, a timer's job, work for another thread.
template <class TResult, class... TArgs>
class TICommand {
public:
    virtual ~TICommand() = default;
    virtual TResult Execute(TArgs... iArgs) = 0;
};

using ICommand = TICommand<void>;
template <class TArg>
using TIArgCommand = TICommand<void, TArg>;
template <class TResult>
using TIReturnCommand = TICommand<TResult>;
template <class TResult, class TArg>
using TIArgReturnCommand = TICommand<TResult, TArg>;

/// The command that calls a lambda, or a member function of an object that it does not own.
template <class TResult, class... TArgs>
class TCallableCommand final : public TICommand<TResult, TArgs...> {
public:
    explicit TCallableCommand(std::function<TResult(TArgs...)> iCallable) : mCallable(std::move(iCallable)) {}

    template <class TObject, class TMember>
    TCallableCommand(TObject* iObject, TMember iMember)
        : mCallable([=](TArgs... iArgs) -> TResult { return (iObject->*iMember)(std::forward<TArgs>(iArgs)...); })
    {}

    TResult Execute(TArgs... iArgs) override { return mCallable(std::forward<TArgs>(iArgs)...); }

private:
    std::function<TResult(TArgs...)> mCallable;
};

using CCommand = TCallableCommand<void>;
template <class TArg>
using TArgCommand = TCallableCommand<void, TArg>;
template <class TResult>
using TReturnCommand = TCallableCommand<TResult>;
template <class TResult, class TArg>
using TArgReturnCommand = TCallableCommand<TResult, TArg>;

inline std::unique_ptr<ICommand> MakeCommand(std::function<void()> iCallable)
{
    return std::make_unique<CCommand>(std::move(iCallable));
}

}  // namespace Vireo::Core
