#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/DataModel/Objects/CaptureFunction.h"
#include "Vireo/DataModel/Objects/ConstantToCaptureParamAdapter.h"
#include "Vireo/SkinEngine/Formula/ParametrizedFunction.h"

#include <map>

namespace Vireo::SkinEngine {

/// A read-only parameter, curve or surface whose value is a formula over other objects of the model. It announces
/// every change of a source, and is captured for as long as any source is. A source may die first.
template <class T, class TBase, class TWrapper>
class TParametrizedCaptureObject final : public TBase, public virtual TWrapper {
public:
    using Formula = Math::TIParametrizedFunction<T>;

    /// The formula is not null.
    explicit TParametrizedCaptureObject(std::unique_ptr<Formula> iFormula);

    const Formula& GetFormula() const { return *mFormula; }

    /// The name takes the source's value at once, and no longer follows the source that it had.
    void ConnectParam(const Core::CCharString& iName, const DataModel::IConstParam& iSource);
    void ConnectCurve(const Core::CCharString& iName, const DataModel::IConstCurve& iSource);
    void ConnectSurface(const Core::CCharString& iName, const DataModel::IConstSurface& iSource);
    /// Keeps the values last taken, and announces nothing.
    void Disconnect() override;

private:
    enum class ESource { kParam, kCurve, kSurface };

    struct SBinding {
        bool captured = false;
        Core::CConnections connections;
    };

    void Bind(ESource iKind, const Core::CCharString& iName, const auto& iSource, auto iSetter);
    void OnCapture(SBinding& ioBinding, bool iCaptured);

    std::unique_ptr<Formula> mFormula;
    std::map<std::pair<ESource, Core::CCharString>, SBinding> mBindings;
    bool mAnnouncingCapture = false;
    Core::CLifetime mLifetime;
};

using CFormulaParam = TParametrizedCaptureObject<Math::IConstant, DataModel::Objects::CConstantToCaptureParamAdapter,
                                                 DataModel::IConstParamWrapper>;
using CFormulaCurve =
    TParametrizedCaptureObject<Math::IFunction, DataModel::Objects::CConstCaptureCurve, DataModel::IConstCurveWrapper>;
using CFormulaSurface = TParametrizedCaptureObject<Math::IBinaryFunction, DataModel::Objects::CConstCaptureSurface,
                                                   DataModel::IConstSurfaceWrapper>;

}  // namespace Vireo::SkinEngine
