/*
 * Counts samples against a period of sample rate over refresh rate: 44100 Hz at 30 refreshes per
 * second gives 1470 samples.
 */
#include "Vireo/Audio/DSP/OutputDataSync.h"

#include "Vireo/Core/Numbers.h"

namespace Vireo::Audio::DSP {

void COutputDataSync::SetRefreshRate(double iRate)
{
    mRefreshRate = iRate;
    UpdatePeriod();
}

void COutputDataSync::SetSampleRate(double iSampleRate)
{
    mSampleRate = iSampleRate;
    UpdatePeriod();
    mCounter = mPeriod;
}

void COutputDataSync::AddSamples(int iCount)
{
    // Adding as double keeps the sum itself from overflowing an int.
    mCounter = Core::ToInt(static_cast<double>(mCounter) + iCount);
}

void COutputDataSync::UpdatePeriod()
{
    mPeriod = mRefreshRate == 0 ? 0 : Core::ToInt(mSampleRate / mRefreshRate);
}

}  // namespace Vireo::Audio::DSP
