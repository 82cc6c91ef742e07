/*
 * Implements the text setters and copying of descriptors. The base class keeps a null text as
 * null, while CObjectInfo turns it into an empty text on reading.
 */
#include "Vireo/DataModel/Descriptors/ObjectInfo.h"

namespace Vireo::DataModel {

namespace {

const char* OrEmpty(const char* iText)
{
    return iText ? iText : "";
}

}  // namespace

void CBaseObjectInfo::SetName(const char* iName)
{
    StoreName(iName);
    NotifyChanged();
}

void CBaseObjectInfo::SetComment(const char* iComment)
{
    StoreComment(iComment);
    NotifyChanged();
}

void CBaseObjectInfo::StoreNameAndComment(const IConstObjectInfo& iSource)
{
    // The source's virtual getters are used, so copying from a CObjectInfo stores empty texts
    // where it holds null.
    StoreName(iSource.GetName());
    StoreComment(iSource.GetComment());
}

const char* CObjectInfo::GetName() const
{
    return OrEmpty(CBaseObjectInfo::GetName());
}

const char* CObjectInfo::GetComment() const
{
    return OrEmpty(CBaseObjectInfo::GetComment());
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& iSource)
{
    StoreNameAndComment(iSource);
    NotifyChanged();
}

}  // namespace Vireo::DataModel
