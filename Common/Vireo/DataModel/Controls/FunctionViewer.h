/*
 * Binds a curve or a surface to one position mapping per axis and merges their events into a few
 * that a view can listen to. The constructor creates the axis configurations and listens to them
 * once; Connect then follows the object and hands its descriptors to the axes, and may be called
 * again to swap the object. A new value raises the changed event, and a changed axis raises the
 * mapping event first and the changed event after it. Function values are not stored, so each
 * position query evaluates the current object.
 */
#pragma once

#include "Vireo/Core/Connect.h"
#include "Vireo/Core/Refresh.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Controls/ParamViewerConfig.h"

#include <array>
#include <memory>

namespace Vireo::DataModel::Controls {

/// What graphs, rulers, colour maps and 3D plots read of a curve or a surface: one mapping per axis, each bound to
/// that axis's descriptor. The capture is the object's; the capture events re-fire its own.
class IFunctionViewer : public virtual Core::IConstCapture {
public:
    /// Back to the natural positions count on every axis.
    virtual void ResetPositionsCounts() = 0;
    /// The function or any mapping changed: time to redraw.
    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
    virtual Core::IEventProvider& GetMappingChangedEventProvider() const = 0;
    virtual Core::IEventProvider& GetZoomChangedEventProvider() const = 0;
};

class ICurveViewer : public virtual IFunctionViewer {
public:
    /// Draws the x axis upright.
    virtual void SetVertical(bool iVertical) = 0;
    virtual bool IsVertical() const = 0;
    virtual IParamViewerConfig& GetXAxisConfig() = 0;
    virtual const IParamViewerConfig& GetXAxisConfig() const = 0;
    virtual IParamViewerConfig& GetYAxisConfig() = 0;
    virtual const IParamViewerConfig& GetYAxisConfig() const = 0;
    virtual const IConstCurve& GetCurve() const = 0;
    /// The position on the y axis of the curve at a position on the x axis. Asks the curve afresh at every call.
    virtual float GetYPosition(float iXPosition, bool iClamp) const = 0;
};

class ISurfaceViewer : public virtual IFunctionViewer {
public:
    virtual IParamViewerConfig& GetXAxisConfig() = 0;
    virtual const IParamViewerConfig& GetXAxisConfig() const = 0;
    virtual IParamViewerConfig& GetYAxisConfig() = 0;
    virtual const IParamViewerConfig& GetYAxisConfig() const = 0;
    virtual IParamViewerConfig& GetZAxisConfig() = 0;
    virtual const IParamViewerConfig& GetZAxisConfig() const = 0;
    virtual const IConstSurface& GetSurface() const = 0;
    // Clamping applies to the mapping of the result onto the z axis; the x and y positions are
    // passed to their axes as given.
    virtual float GetZPosition(float iXPosition, float iYPosition, bool iClamp) const = 0;
};

/// The one implementation behind both viewers, over TObject with kAxes axes. The object is not owned and must
/// outlive the viewer or be replaced.
template <class TInterface, class TObject, int kAxes>
class TFunctionViewer : public virtual TInterface, public virtual Core::IUpdate, public Core::TIConnect<const TObject> {
public:
    // The listeners hold this, so in a copy they would still notify the viewer it was taken from.
    // Deleting the copy operations also keeps the compiler from generating moves.
    TFunctionViewer(const TFunctionViewer&) = delete;
    TFunctionViewer& operator=(const TFunctionViewer&) = delete;

    void ResetPositionsCounts() override
    {
        for (const auto& axis : mAxes)
            axis->ResetPositionsCount();
    }

    Core::IEventProvider& GetChangedEventProvider() const override { return mChanged; }
    Core::IEventProvider& GetMappingChangedEventProvider() const override { return mMappingChanged; }
    Core::IEventProvider& GetZoomChangedEventProvider() const override { return mZoomChanged; }
    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    // Asked of the object at each call, so after Connect the answer can change without a begin or
    // end event.
    bool IsCaptured() const override { return mObject->IsCaptured(); }

    void Update() override { mChanged.Notify(); }

    /// Moves every axis to the new object's descriptors, which notifies once per axis.
    void Connect(const TObject& iObject) override
    {
        // Without this the previous object would go on notifying through this viewer. The axis
        // listeners stay, because the axis configurations are kept and only get new descriptors.
        mObjectListeners.Disconnect();
        mObject = &iObject;
        mObjectListeners += iObject.GetValueChangedEventProvider().Connect([this] { Update(); });
        mObjectListeners += iObject.GetBeginCaptureEventProvider().Connect([this] { mBeginCapture.Notify(); });
        mObjectListeners += iObject.GetEndCaptureEventProvider().Connect([this] { mEndCapture.Notify(); });
        // The object is already replaced here, so a listener called by the first axis reads the
        // new function, while the axes after it still map by the old descriptors until the loop
        // reaches them.
        for (int axis = 0; axis < kAxes; ++axis)
            mAxes[axis]->SetParamInfo(GetAxisInfo(iObject.GetInfo(), axis));
    }

protected:
    explicit TFunctionViewer(const TObject& iObject) : mObject(&iObject)
    {
        for (int axis = 0; axis < kAxes; ++axis) {
            mAxes[axis] = std::make_unique<CParamViewerConfig>(GetAxisInfo(iObject.GetInfo(), axis));
            mAxisListeners += mAxes[axis]->GetChangedEventProvider().Connect([this] { NotifyMappingChanged(); });
            // A zoom event is passed on alone; this listener does not raise the changed event.
            mAxisListeners += mAxes[axis]->GetZoomChangedEventProvider().Connect([this] { mZoomChanged.Notify(); });
        }
        // Needs all axes in place, since it dereferences each of them. Inside this constructor the
        // call stays in this class and does not reach the override in CCurveViewer, whose
        // constructor therefore calls Update itself.
        Connect(iObject);
    }

    // The constness of the viewer does not extend through the unique_ptr, so const and non-const
    // getters can share this one accessor. The index is unchecked and must lie in 0 to kAxes - 1.
    CParamViewerConfig& Axis(int iAxis) const { return *mAxes[iAxis]; }
    const TObject& GetObject() const { return *mObject; }

    void NotifyMappingChanged() const
    {
        // Mapping listeners run first, so whatever they recompute from the axes is ready when the
        // changed event asks for a redraw.
        mMappingChanged.Notify();
        mChanged.Notify();
    }

private:
    static const Objects::IConstParamInfo& GetAxisInfo(const Objects::IConstCurveInfo& iInfo, int iAxis)
    {
        // The type of the object's descriptor picks between the two overloads. Any index other
        // than 0 means y here, which fits the two axes of a curve.
        return iAxis == 0 ? iInfo.GetXInfo() : iInfo.GetYInfo();
    }

    static const Objects::IConstParamInfo& GetAxisInfo(const Objects::IConstSurfaceInfo& iInfo, int iAxis)
    {
        // The order x, y, z fixes the meaning of the indices 0, 1 and 2 that the surface viewer
        // passes to Axis.
        const Objects::IConstParamInfo* axes[] = {&iInfo.GetXInfo(), &iInfo.GetYInfo(), &iInfo.GetZInfo()};
        return *axes[iAxis];
    }

    const TObject* mObject;
    std::array<std::unique_ptr<CParamViewerConfig>, kAxes> mAxes;
    // Mutable because const getters hand out non-const providers and the const
    // NotifyMappingChanged raises two of them.
    mutable Core::CEventProvider mChanged;
    mutable Core::CEventProvider mBeginCapture;
    mutable Core::CEventProvider mEndCapture;
    mutable Core::CEventProvider mMappingChanged;
    mutable Core::CEventProvider mZoomChanged;
    // Declared after the axes and the event providers, so both sets of connections are destroyed
    // before the members that their callbacks use.
    Core::CConnections mObjectListeners;
    Core::CConnections mAxisListeners;
};

class CCurveViewer : public TFunctionViewer<ICurveViewer, IConstCurve, 2> {
public:
    explicit CCurveViewer(const IConstCurve& iCurve) : TFunctionViewer(iCurve) { Update(); }

    /// Also notifies once more than the axes do.
    void Connect(const IConstCurve& iCurve) override
    {
        TFunctionViewer::Connect(iCurve);
        // By now both axes map by the new descriptors, so a redraw on this last event sees curve
        // and axes in step. With one notification from each axis, a swap raises the changed event
        // 2 + 1 = 3 times.
        Update();
    }

    void SetVertical(bool iVertical) override;
    bool IsVertical() const override { return mVertical; }
    IParamViewerConfig& GetXAxisConfig() override { return Axis(0); }
    const IParamViewerConfig& GetXAxisConfig() const override { return Axis(0); }
    IParamViewerConfig& GetYAxisConfig() override { return Axis(1); }
    const IParamViewerConfig& GetYAxisConfig() const override { return Axis(1); }
    const IConstCurve& GetCurve() const override { return GetObject(); }
    float GetYPosition(float iXPosition, bool iClamp) const override;

private:
    // A flag for whoever draws: GetYPosition gives the same result whether it is set or not.
    bool mVertical = false;
};

// Applies the shared viewer to three axes, with z as the axis of the result. Unlike the curve
// viewer it adds no notification of its own to Connect, so a new surface is announced through its
// axes.
class CSurfaceViewer : public TFunctionViewer<ISurfaceViewer, IConstSurface, 3> {
public:
    explicit CSurfaceViewer(const IConstSurface& iSurface) : TFunctionViewer(iSurface) {}

    IParamViewerConfig& GetXAxisConfig() override { return Axis(0); }
    const IParamViewerConfig& GetXAxisConfig() const override { return Axis(0); }
    IParamViewerConfig& GetYAxisConfig() override { return Axis(1); }
    const IParamViewerConfig& GetYAxisConfig() const override { return Axis(1); }
    IParamViewerConfig& GetZAxisConfig() override { return Axis(2); }
    const IParamViewerConfig& GetZAxisConfig() const override { return Axis(2); }
    const IConstSurface& GetSurface() const override { return GetObject(); }
    float GetZPosition(float iXPosition, float iYPosition, bool iClamp) const override;
};

}  // namespace Vireo::DataModel::Controls
