#pragma once

namespace Vireo::Core {

class IDirty {
public:
    virtual ~IDirty() = default;
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
};

/// Starts clean.
class CDirty : public IDirty {
public:
    bool IsDirty() const override { return mDirty; }
    void ClearDirty() override { mDirty = false; }
    virtual void SetDirty() { mDirty = true; }

private:
    bool mDirty = false;
};

}  // namespace Vireo::Core
