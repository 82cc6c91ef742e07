#pragma once

#include "Vireo/Containers/Iterator.h"
#include "Vireo/Core/MessageLog.h"
#include "Vireo/Runtime/DynamicObject.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Vireo::Runtime {

/// Objects by unique identifier, each owned or borrowed. The iterators walk in the order of the identifiers.
class IDynamicObjectsDictionary {
public:
    virtual ~IDynamicObjectsDictionary() = default;

    /// False when the identifier is taken; an owned object is then destroyed.
    virtual bool AddObject(const Core::CCharString& iId, Core::TOwnership<IDynamicObject> iObject) = 0;
    /// Hands the object back as it was held; null when absent.
    virtual Core::TOwnership<IDynamicObject> DetachObject(const Core::CCharString& iId) = 0;
    virtual void RemoveObject(const Core::CCharString& iId) = 0;
    /// Tells no listener.
    virtual void RemoveAll() = 0;
    /// Null when absent.
    virtual IDynamicObject* FindObject(const Core::CCharString& iId) const = 0;

    virtual std::unique_ptr<Containers::TIIterator<IDynamicObject>> CreateIterator() = 0;
    virtual std::unique_ptr<Containers::TIConstIterator<IDynamicObject>> CreateObjectIterator() const = 0;
    virtual std::unique_ptr<Containers::TIConstValueIterator<const char*>> CreateIdIterator() const = 0;
    /// A copy, for walks during which objects may come and go.
    virtual std::vector<Core::CCharString> GetIds() const = 0;
};

}  // namespace Vireo::Runtime

namespace Vireo::SkinEngine {

class ISkinDynamicObjectsDictionary : public Runtime::IDynamicObjectsDictionary {
public:
    /// Valid only during the notification.
    struct Entry {
        const char* id;
        Runtime::IDynamicObject* object;
    };

    /// Where taken identifiers are reported; null for nowhere. Returns the previous log.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* ioLog) = 0;
    virtual Core::IMessageLog* GetMessageLog() const = 0;
    /// Raised after the addition.
    virtual Core::TIArgEventProvider<const Entry&>& GetObjectAddedEventProvider() const = 0;
    /// Raised while the object can still be found.
    virtual Core::TIArgEventProvider<const Entry&>& GetObjectRemovedEventProvider() const = 0;
    /// True the first time only that a name which cannot be found is to be reported under the key, so that a name
    /// that many elements use is reported once. RemoveAll forgets the keys.
    virtual bool TakeFirstReport(const Core::CCharString& iKey) = 0;
};

/// What a dictionary logs as an error when an identifier is offered a second time; the skin's UI elements, whose ids
/// are held apart from the model's objects, say the same.
Core::CCharString MakeTakenIdentifierMessage(const Core::CCharString& iId);
enum class ETakenIdentifierLevel { kError, kWarning };
/// Logs that message, an error unless told otherwise, after the warnings of the causes registered for the log that
/// name why the id came again.
void LogTakenIdentifier(Core::IMessageLog& ioLog, const Core::CCharString& iId,
                        ETakenIdentifierLevel iLevel = ETakenIdentifierLevel::kError);

/// Why ids may come out as ones made before, to be told only where one does clash: a skin that makes an id twice where
/// the two never meet loads without a word. A value, so that it is reset with the state it belongs to.
class CTakenIdentifierCauses {
public:
    /// The warning of a cause, given the id that clashed.
    using Describe = std::function<Core::CCharString(const Core::CCharString& iId)>;
    /// Far more than a skin has objects; the clashes of ids past these are reported without their cause.
    static constexpr std::size_t kMaxIds = 1 << 14;

    /// The cause's warning goes before the first clash on any id that it is noted for, once. iMakeDescribe() gives the
    /// Describe of the cause; it is called the first time the cause is noted only.
    template <class F>
    void Note(const Core::CCharString& iId, const Core::CCharString& iCause, F&& iMakeDescribe)
    {
        const auto [cause, isNew] = mCauseIndices.try_emplace(iCause, mCauses.size());
        if (isNew)
            mCauses.push_back({iMakeDescribe()});
        NoteCause(iId, cause->second);
    }
    /// The warnings for a clash on the id that are still to be told; each is told once.
    std::vector<Core::CCharString> TakeWarnings(const Core::CCharString& iId);

private:
    struct SCause {
        Describe describe;
        bool told = false;
    };

    void NoteCause(const Core::CCharString& iId, std::size_t iCause);

    std::map<Core::CCharString, std::size_t> mCauseIndices;
    std::vector<SCause> mCauses;
    std::map<Core::CCharString, std::vector<std::size_t>> mIds;
};

/// While it lives, a clash that is reported into the log through LogTakenIdentifier finds the causes, however far the
/// dictionary or the widgets that report it are from the parser that noted them. Of two for one log, the later
/// counts. Any thread.
class CTakenIdentifierCausesUse {
public:
    CTakenIdentifierCausesUse(const Core::IMessageLog& iLog, CTakenIdentifierCauses& ioCauses);
    ~CTakenIdentifierCausesUse();
    CTakenIdentifierCausesUse(const CTakenIdentifierCausesUse&) = delete;
    CTakenIdentifierCausesUse& operator=(const CTakenIdentifierCausesUse&) = delete;
};

class CDynamicObjectsDictionary final : public ISkinDynamicObjectsDictionary {
public:
    explicit CDynamicObjectsDictionary(Core::IMessageLog* ioLog = nullptr) : mLog(ioLog) {}
    ~CDynamicObjectsDictionary() override { RemoveAll(); }

    bool AddObject(const Core::CCharString& iId, Core::TOwnership<Runtime::IDynamicObject> iObject) override;
    Core::TOwnership<Runtime::IDynamicObject> DetachObject(const Core::CCharString& iId) override;
    void RemoveObject(const Core::CCharString& iId) override { DetachObject(iId); }
    void RemoveAll() override;
    Runtime::IDynamicObject* FindObject(const Core::CCharString& iId) const override;

    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> CreateIterator() override;
    std::unique_ptr<Containers::TIConstIterator<Runtime::IDynamicObject>> CreateObjectIterator() const override;
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> CreateIdIterator() const override;
    std::vector<Core::CCharString> GetIds() const override;

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* ioLog) override { return std::exchange(mLog, ioLog); }
    Core::IMessageLog* GetMessageLog() const override { return mLog; }
    Core::TIArgEventProvider<const Entry&>& GetObjectAddedEventProvider() const override { return mObjectAdded; }
    Core::TIArgEventProvider<const Entry&>& GetObjectRemovedEventProvider() const override { return mObjectRemoved; }
    bool TakeFirstReport(const Core::CCharString& iKey) override { return mReported.insert(iKey).second; }

private:
    using Map = std::map<Core::CCharString, Core::TOwnership<Runtime::IDynamicObject>>;

    Map mObjects;
    std::set<Core::CCharString> mReported;
    Core::IMessageLog* mLog;
    mutable Core::TArgEventProvider<const Entry&> mObjectAdded;
    mutable Core::TArgEventProvider<const Entry&> mObjectRemoved;
};

}  // namespace Vireo::SkinEngine
