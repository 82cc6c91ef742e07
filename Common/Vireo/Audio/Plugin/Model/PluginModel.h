#pragma once

#include "Vireo/Audio/Plugin/Core/PluginGUI.h"
#include "Vireo/SkinEngine/Model/SkinModel.h"
#include "Vireo/System/MTEventProvider.h"
#include "Vireo/System/MessageLoop.h"

namespace Vireo::Audio::Plugin {

/// The plug-in's two model files, which skins see beside their own models: "model.model", one per instance, and
/// "shared.model", one per process and path. Persistent values of either may change on any thread.
class IAudioPluginModel {
public:
    virtual ~IAudioPluginModel() = default;

    /// Null when there is none.
    virtual const SkinEngine::ISkinModel* GetConstModel() const = 0;
    virtual SkinEngine::ISkinModel* GetModel() = 0;
    virtual const SkinEngine::ISkinModel* GetConstSharedModel() const = 0;
    virtual SkinEngine::ISkinModel* GetSharedModel() = 0;
    /// Raised when a persistent value of either model changes, on the thread that changed it.
    virtual Core::IEventProvider& GetPersistentChangedEventProvider() const = 0;
    /// The same, for the values made persistent with notification.
    virtual Core::IEventProvider& GetFlaggedPersistentChangedEventProvider() const = 0;
};

/// Loads, keeps and stores the model files. Everything that touches a model runs on the process's message-loop
/// thread while the caller waits, so the models and the registry of shared models need no lock. A model file with an
/// error gives no model.
class CAudioPluginModel : public IAudioPluginModel, public Serialization::ISerializable {
public:
    CAudioPluginModel();
    ~CAudioPluginModel() override;
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;

    const SkinEngine::ISkinModel* GetConstModel() const override { return mModel.get(); }
    SkinEngine::ISkinModel* GetModel() override { return mModel.get(); }
    const SkinEngine::ISkinModel* GetConstSharedModel() const override { return mSharedModel; }
    SkinEngine::ISkinModel* GetSharedModel() override { return mSharedModel; }
    Core::IEventProvider& GetPersistentChangedEventProvider() const override { return mPersistentChanged; }
    Core::IEventProvider& GetFlaggedPersistentChangedEventProvider() const override { return mFlaggedChanged; }

    /// With connections the shared model is loaded, or taken from another instance, and then this instance's;
    /// with null both are let go.
    void SetConnections(const IPluginGUIConnections* iConnections);
    void LoadSharedModel();
    /// Lets go of the previous model first.
    void LoadModel();
    void UnloadModel();
    void UnloadSharedModel();

    /// The instance model's persistent values, under the model's id or "model". Always true.
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    /// Whatever the item does not name returns to its default, and a collection to the count that the model file gave
    /// it; without a readable item, everything does. Always true.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

    /// How many instances share the model of this path; for tests.
    static int CountSharedModelUsers(const Core::CCharString& iPath);

protected:
    /// Empty without a data path.
    virtual Core::CCharString GetModelFile() const;
    virtual Core::CCharString GetSharedModelFile() const;

private:
    /// On the loop's thread, or at once when already there.
    void RunOnModelThread(const std::function<void()>& iWork) const;
    void ConnectModel(SkinEngine::ISkinModel& ioModel, Core::CConnections& oConnections);
    const char* GetItemName() const;

    std::unique_ptr<SkinEngine::CSkinModel> mModel;
    /// The instance model's persistent values as its file left them, for the counts and surfaces that a state leaves
    /// out.
    SkinEngine::CSkinModel::CState mDefaultState;
    SkinEngine::CSkinModel* mSharedModel = nullptr;
    CGUIConnections mConnections;
    mutable System::CSharedMessageLoop mModelThread;
    Core::CCharString mSharedModelPath;
    Core::CCharString mModelPath;
    mutable System::CMTEventProvider mPersistentChanged;
    Core::CCommand mNotifyPersistentChanged;
    mutable System::CMTEventProvider mFlaggedChanged;
    Core::CCommand mNotifyFlaggedChanged;
    Core::CConnections mModelConnections;
    Core::CConnections mSharedModelConnections;
};

}  // namespace Vireo::Audio::Plugin
