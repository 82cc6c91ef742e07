#pragma once

namespace Vireo::Audio::DSP {

/// Tells a filter's owner when to refresh and publish the output values and curves. Every function: the filter's
/// thread, one call at a time; takes no lock.
class IOutputDataSync {
public:
    virtual ~IOutputDataSync() = default;

    virtual bool IsRefreshDue() const = 0;
    virtual void ResetCounter() = 0;
    /// In refreshes per second; 0 makes every block due.
    virtual void SetRefreshRate(double iRate) = 0;
    virtual double GetRefreshRate() const = 0;
};

/// Counts samples against the refresh period.
class COutputDataSync : public IOutputDataSync {
public:
    bool IsRefreshDue() const override { return mCounter >= mPeriod; }
    void ResetCounter() override { mCounter = 0; }
    void SetRefreshRate(double iRate) override;
    double GetRefreshRate() const override { return mRefreshRate; }

    /// Also makes a refresh due at once.
    void SetSampleRate(double iSampleRate);
    void AddSamples(int iCount);
    /// Follows the rates without making a refresh due.
    void UpdatePeriod();

private:
    int mCounter = 0;
    int mPeriod = 0;
    double mRefreshRate = 0;
    double mSampleRate = 0;
};

}  // namespace Vireo::Audio::DSP
