/*
 * Loads two model files, one owned by the instance and one held in a process-wide registry that
 * counts its users, and passes their change events on as its own. The shared model is loaded
 * first, because the instance's model is parsed with the shared objects registered in it, and
 * unloading goes the other way round. Work on models is sent to one message-loop thread and waited
 * for, which also guards the registry. Saved state is read aside, completed from a snapshot taken
 * after loading, and then applied in one go.
 */
#include "Vireo/Audio/Plugin/Model/PluginModel.h"

#include "Vireo/Audio/Plugin/Config/DataPath.h"
#include "Vireo/Audio/Plugin/Model/PluginDataModel.h"
#include "Vireo/Core/Files.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Model/ModelFiles.h"

#include <algorithm>
#include <map>

namespace Vireo::Audio::Plugin {

using Core::CCharString;

namespace {

// An entry exists only while it has users: it is added with a count of 1 after a successful load
// and erased when the count reaches 0, which destroys the model.
struct SSharedModelEntry {
    std::unique_ptr<SkinEngine::CSkinModel> model;
    int users = 0;
    Core::CEventProvider usersChanged;
};

/// Only the model thread uses it.
std::map<CCharString, SSharedModelEntry>& GetSharedModels()
{
    static std::map<CCharString, SSharedModelEntry> models;
    return models;
}

bool HasErrors(const CoreUtilities::CMemMessageLog& iLog)
{
    return iLog.GetMessagesCount(Core::EMessageType::kError) > 0;
}

/// Reads what a skin model writes, without applying it.
class CModelStateReader : public Serialization::IDeSerialize {
public:
    // False when the stream has no readable "state" object; the caller then falls back to an empty
    // state.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override { return ioStream.ReadObject("state", state); }

    SkinEngine::CSkinModel::CState state;
};

template <class TEntry>
bool Names(const std::vector<TEntry>& iEntries, const CCharString& iName)
{
    return std::ranges::any_of(iEntries, [&](const TEntry& iEntry) { return iEntry.name == iName; });
}

/// Adds what the model file gave the collections and surfaces that the state does not name. A skin model puts the
/// other values that a state leaves out back to their defaults itself, but keeps the counts and surfaces it has.
void AddDefaults(SkinEngine::CSkinModel::CState& ioState, const SkinEngine::CSkinModel::CState& iDefaults)
{
    // A count in the state wins. With defaults a = 2 and b = 5 and a state that names only a = 3,
    // the result is a = 3 and b = 5.
    for (const auto& entry : iDefaults.collectionCounts) {
        if (!Names(ioState.collectionCounts, entry.name))
            ioState.collectionCounts.push_back(entry);
    }
    for (const auto& entry : iDefaults.surfaces) {
        // Cloned, because the defaults must remain whole for the next state that is read. Entries
        // without a value are left out.
        if (entry.value && !Names(ioState.surfaces, entry.name))
            ioState.surfaces.emplace_back(entry.name, entry.value->Clone());
    }
}

}  // namespace

// The commands turn a model's changes into this object's events. Loading hands out pointers to
// them, so they must outlive the loaded model's connections.
CAudioPluginModel::CAudioPluginModel()
    : mNotifyPersistentChanged([this] { mPersistentChanged.Notify(); }),
      mNotifyFlaggedChanged([this] { mFlaggedChanged.Notify(); })
{}

// The notify commands are declared after mModel and so would be destroyed before it. Unloading
// here ends the model and its listeners while the commands still exist.
CAudioPluginModel::~CAudioPluginModel()
{
    UnloadModel();
    UnloadSharedModel();
}

void CAudioPluginModel::RunOnModelThread(const std::function<void()>& iWork) const
{
    // Work already on the loop's thread runs directly instead of waiting for itself. Callers
    // capture locals by reference, which relies on Call returning only after the work is done.
    System::CMessageLoopThread& thread = mModelThread.GetInstance();
    if (thread.IsCurrentThread())
        iWork();
    else
        thread.Call(iWork);
}

CCharString CAudioPluginModel::GetModelFile() const
{
    const IAudioPluginDataPath* paths = mConnections.GetDataPath();
    return paths ? paths->GetModelFile() : "";
}

CCharString CAudioPluginModel::GetSharedModelFile() const
{
    const IAudioPluginDataPath* paths = mConnections.GetDataPath();
    return paths ? paths->GetSharedModelFile() : "";
}

void CAudioPluginModel::SetConnections(const IPluginGUIConnections* iConnections)
{
    mConnections.Assign(iConnections);
    if (iConnections) {
        LoadSharedModel();
        LoadModel();
    } else {
        UnloadModel();
        UnloadSharedModel();
    }
}

void CAudioPluginModel::ConnectModel(SkinEngine::ISkinModel& ioModel, Core::CConnections& oConnections)
{
    oConnections += ioModel.GetPersistentChangedEventProvider().Connect([this] { mNotifyPersistentChanged.Execute(); });
    oConnections += ioModel.GetNotifyChangedEventProvider().Connect([this] { mNotifyFlaggedChanged.Execute(); });
}

void CAudioPluginModel::LoadSharedModel()
{
    // A model already held is kept, so a repeated call does not count this instance twice.
    if (mSharedModel)
        return;
    const CCharString path = GetSharedModelFile();
    if (path.IsEmpty() || !Core::IsRegularFile(path))
        return;
    RunOnModelThread([this] {
        mSharedModelPath = GetSharedModelFile();
        auto& models = GetSharedModels();
        if (const auto found = models.find(mSharedModelPath); found != models.end()) {
            ++found->second.users;
            found->second.usersChanged.Notify();
            mSharedModel = found->second.model.get();
        } else {
            System::CMessageLoopThread& thread = mModelThread.GetInstance();
            auto model = std::make_unique<SkinEngine::CSkinModel>(&thread, &thread, nullptr);
            CoreUtilities::CMemMessageLog log;
            const bool loaded = SkinEngine::LoadSkinModelFile(log, mSharedModelPath, *model);
            // Logged errors count as failure even if the load returned true. Nothing is in the
            // registry yet, so the next instance tries the file again.
            if (!loaded || HasErrors(log))
                return;
            SSharedModelEntry& entry = models[mSharedModelPath];
            entry.model = std::move(model);
            entry.users = 1;
            mSharedModel = entry.model.get();
        }
        // Each sharing instance makes its own connections, so one change in the shared model
        // raises the events of all of them.
        ConnectModel(*mSharedModel, mSharedModelConnections);
    });
}

void CAudioPluginModel::LoadModel()
{
    // Done before the path is checked: with no model file the instance ends up without a model.
    UnloadModel();
    const CCharString path = GetModelFile();
    if (path.IsEmpty() || !Core::IsRegularFile(path))
        return;
    RunOnModelThread([this] {
        System::CMessageLoopThread& thread = mModelThread.GetInstance();
        auto model = std::make_unique<SkinEngine::CSkinModel>(&thread, &thread, nullptr);
        mModelPath = GetModelFile();
        CoreUtilities::CMemMessageLog log;
        // Changes to published inputs and MIDI settings raise the same events as the model's own
        // persistent values. A null shared model adds no objects.
        const bool loaded = LoadModelWithPluginData(log, *model, mModelPath, mConnections, &mNotifyPersistentChanged,
                                                    &mNotifyFlaggedChanged, mSharedModel);
        if (!loaded || HasErrors(log)) {
            mModelPath.Empty();
            return;
        }
        mModel = std::move(model);
        // Taken straight after loading, before any saved state is applied, so it holds what the
        // file itself gave.
        mModel->GetState(mDefaultState);
        ConnectModel(*mModel, mModelConnections);
    });
}

void CAudioPluginModel::UnloadModel()
{
    if (!mModel)
        return;
    RunOnModelThread([this] {
        // Connections go first, so that tearing down the model raises no events through them.
        mModelConnections.Disconnect();
        mModel.reset();
        mDefaultState.Clear();
        mModelPath.Empty();
    });
}

void CAudioPluginModel::UnloadSharedModel()
{
    if (!mSharedModel)
        return;
    RunOnModelThread([this] {
        mSharedModelConnections.Disconnect();
        mSharedModel = nullptr;
        auto& models = GetSharedModels();
        if (const auto found = models.find(mSharedModelPath); found != models.end()) {
            found->second.usersChanged.Notify();
            if (--found->second.users == 0)
                models.erase(found);
        }
        mSharedModelPath.Empty();
    });
}

const char* CAudioPluginModel::GetItemName() const
{
    // Needs a loaded model; both callers check. The id is the storage key, so state saved under
    // another id is not found and everything returns to defaults.
    const char* id = mModel->GetId();
    return *id ? id : "model";
}

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    if (mModel)
        RunOnModelThread([&] { ioStream.WriteObject(GetItemName(), *mModel); });
    return true;
}

bool CAudioPluginModel::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    if (mModel) {
        RunOnModelThread([&] {
            CModelStateReader reader;
            // A failed read may have filled part of the state, so it is cleared before the
            // defaults are added.
            if (!ioStream.ReadObject(GetItemName(), reader))
                reader.state.Clear();
            AddDefaults(reader.state, mDefaultState);
            mModel->SetState(reader.state);
        });
    }
    return true;
}

int CAudioPluginModel::CountSharedModelUsers(const CCharString& iPath)
{
    int users = 0;
    System::CSharedMessageLoop thread;
    thread.GetInstance().Call([&] {
        const auto& models = GetSharedModels();
        // Uses find, since operator[] would add an entry for an unknown path.
        const auto found = models.find(iPath);
        users = found == models.end() ? 0 : found->second.users;
    });
    return users;
}

}  // namespace Vireo::Audio::Plugin
