/*
 * Hands out media samples from a fixed pool, without locks or waiting. SetProperties builds the
 * pool, GetBuffer lends the first sample whose reference count is zero, and the last Release of a
 * sample makes it free again without deleting it. The allocator itself is an ordinary counted
 * object, which deletes itself, and its pool with it, when its own count reaches zero.
 */
#include "Tests/Support/DXHarness/LightAllocator.h"

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <vfwmsgs.h>

namespace VireoExt::DXPlugin::Testing {

// A buffer whose reference count doubles as its state in the pool: zero means free. The pool owns
// the object, so pointers to it are valid only until the allocator is destroyed or gets new
// properties. Times are accepted but not kept, and asking for them reports that none are set.
class CLightAllocator::CSample final : public IMediaSample {
public:
    explicit CSample(long iSize) : mData(static_cast<std::size_t>(iSize)) {}

    bool IsFree() const { return mReferences.load() == 0; }
    // The count starts at one, which is the reference of whoever asked for the buffer. Length and
    // flags are reset so that nothing carries over from the last use; the bytes themselves stay as
    // they were.
    void Take()
    {
        mReferences = 1;
        mLength = 0;
        mDiscontinuity = mSyncPoint = mPreroll = FALSE;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        if (iId == IID_IUnknown || iId == IID_IMediaSample)
            return DirectShow::GetInterface(this, oObject);
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++mReferences); }
    // Deletes nothing at zero: the sample only becomes free for the next GetBuffer.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--mReferences); }
    HRESULT STDMETHODCALLTYPE GetPointer(BYTE** oData) override
    {
        *oData = mData.data();
        return S_OK;
    }
    long STDMETHODCALLTYPE GetSize() override { return static_cast<long>(mData.size()); }
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME*, REFERENCE_TIME*) override { return VFW_E_SAMPLE_TIME_NOT_SET; }
    HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME*, REFERENCE_TIME*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsSyncPoint() override { return mSyncPoint ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL iValue) override
    {
        mSyncPoint = iValue;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsPreroll() override { return mPreroll ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetPreroll(BOOL iValue) override
    {
        mPreroll = iValue;
        return S_OK;
    }
    long STDMETHODCALLTYPE GetActualDataLength() override { return mLength; }
    HRESULT STDMETHODCALLTYPE SetActualDataLength(long iLength) override
    {
        // A length equal to the buffer's size is still accepted; a refused one leaves the old
        // length in place.
        if (iLength < 0 || iLength > GetSize())
            return VFW_E_BUFFER_OVERFLOW;
        mLength = iLength;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** oType) override
    {
        *oType = nullptr;
        // S_FALSE with a null type means that the format has not changed since the last sample.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsDiscontinuity() override { return mDiscontinuity ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL iValue) override
    {
        mDiscontinuity = iValue;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMediaTime(LONGLONG*, LONGLONG*) override { return VFW_E_MEDIA_TIME_NOT_SET; }
    HRESULT STDMETHODCALLTYPE SetMediaTime(LONGLONG*, LONGLONG*) override { return S_OK; }

private:
    std::atomic<long> mReferences = 0;
    std::vector<BYTE> mData;
    long mLength = 0;
    BOOL mDiscontinuity = FALSE;
    BOOL mSyncPoint = FALSE;
    BOOL mPreroll = FALSE;
};

// Defined here, where CSample is complete, because the header only declares it and destroying the
// pool needs its full type.
CLightAllocator::CLightAllocator() = default;
CLightAllocator::~CLightAllocator() = default;

HRESULT STDMETHODCALLTYPE CLightAllocator::QueryInterface(REFIID iId, void** oObject)
{
    if (iId == IID_IUnknown || iId == IID_IMemAllocator)
        return DirectShow::GetInterface(this, oObject);
    *oObject = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CLightAllocator::AddRef()
{
    return static_cast<ULONG>(++mReferences);
}

ULONG STDMETHODCALLTYPE CLightAllocator::Release()
{
    const long left = --mReferences;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE CLightAllocator::SetProperties(ALLOCATOR_PROPERTIES* iRequest, ALLOCATOR_PROPERTIES* oActual)
{
    mProperties = *iRequest;
    // A request for 2 buffers therefore gets 4, and oActual tells the caller so.
    mProperties.cBuffers = std::max(mProperties.cBuffers, 4L);
    // Destroys the old samples, so none may still be in use when the properties change.
    mSamples.clear();
    for (long i = 0; i < mProperties.cBuffers; ++i)
        mSamples.push_back(std::make_unique<CSample>(mProperties.cbBuffer));
    *oActual = mProperties;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CLightAllocator::GetProperties(ALLOCATOR_PROPERTIES* oProperties)
{
    *oProperties = mProperties;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CLightAllocator::GetBuffer(IMediaSample** oSample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD)
{
    // Counted before the search, so that refused requests count as well.
    ++mRequests;
    for (const auto& sample : mSamples)
        if (sample->IsFree()) {
            sample->Take();
            *oSample = sample.get();
            return S_OK;
        }
    *oSample = nullptr;
    return E_OUTOFMEMORY;
}

}  // namespace VireoExt::DXPlugin::Testing
