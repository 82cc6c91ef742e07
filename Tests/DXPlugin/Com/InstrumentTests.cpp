/*
 * Exercises the plug-in's instrument object, mostly through the HRESULTs and text it gives a host.
 * A fresh CInstrument is made for each test, so no list or name carries over from one test to the
 * next. The name lists arrive as reference-counted interfaces held in TComPtr, while text is
 * copied into buffers the caller supplies with their size.
 */
#include "VireoExt/DXPlugin/Com/Instrument.h"

#include <gtest/gtest.h>

namespace VireoExt::DXPlugin {
namespace {

using DirectShow::TComPtr;

class Instrument : public testing::Test {
protected:
    TComPtr<CInstrument> instrument{new CInstrument};
};

TEST_F(Instrument, NamesItselfAndItsBank)
{
    char name[8];
    // "Default" takes seven characters and a terminator, so 7 is refused and 8 fits exactly.
    EXPECT_EQ(instrument->GetInstrumentName(name, 7), E_POINTER);
    EXPECT_EQ(instrument->GetInstrumentName(name, 8), S_OK);
    EXPECT_STREQ(name, "Default");
    int* banks = nullptr;
    int count = 0;
    ASSERT_EQ(instrument->GetBankList(&banks, &count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(banks[0], 0);
    // The bank array belongs to the caller, who frees it with the COM task allocator.
    CoTaskMemFree(banks);
    EXPECT_EQ(instrument->QueryPatchFlag1(-1, -1), S_FALSE);
    EXPECT_EQ(instrument->QueryPatchFlag2(-1, 127), S_OK);
    // 16384 and 128 are each one past the largest accepted value, 16383 and 127, while -1 is
    // accepted for both arguments.
    EXPECT_EQ(instrument->QueryPatchFlag2(16384, 0), E_INVALIDARG);
    EXPECT_EQ(instrument->QueryPatchFlag1(0, 128), E_INVALIDARG);
}

TEST_F(Instrument, MakesOnePatchListPerBank)
{
    TComPtr<IMfxNameList> first, again, other;
    ASSERT_EQ(instrument->GetPatchNames(5, first.Receive()), S_OK);
    ASSERT_EQ(instrument->GetPatchNames(5, again.Receive()), S_OK);
    ASSERT_EQ(instrument->GetPatchNames(0, other.Receive()), S_OK);
    // Comparing pointers shows that bank 5 gets one shared list, not two equal ones.
    EXPECT_EQ(first.Get(), again.Get());
    EXPECT_NE(first.Get(), other.Get());
    char text[32];
    first->GetTitle(text, sizeof text);
    EXPECT_STREQ(text, "Default Patches");
    first->GetNameAt(2, text, sizeof text);
    EXPECT_STREQ(text, "Saw-Tooth");
    // An index in range without a name succeeds with empty text; 128 is out of range and fails.
    EXPECT_EQ(first->GetNameAt(3, text, sizeof text), S_OK);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(first->GetNameAt(128, text, sizeof text), E_INVALIDARG);
    // A size of 4 leaves room for three characters and the terminator, so the name is cut, not
    // refused.
    first->GetNameAt(1, text, 4);
    EXPECT_STREQ(text, "Squ");
    EXPECT_EQ(instrument->GetPatchNames(16384, first.Receive()), E_INVALIDARG);
}

TEST_F(Instrument, WalksTheControllersInIndexOrder)
{
    TComPtr<IMfxNameList> list;
    ASSERT_EQ(instrument->GetControllerNames(list.Receive()), S_OK);
    TComPtr<IMfxNameList2> names;
    ASSERT_EQ(list->QueryInterface(kIIDMfxNameList2, names.ReceiveVoid()), S_OK);
    void* position = nullptr;
    ASSERT_EQ(names->GetFirstPosition(&position), S_OK);
    int index = -1;
    char text[16];
    EXPECT_EQ(names->GetNext(&position, &index, text, sizeof text), S_OK);
    EXPECT_EQ(index, 7);
    EXPECT_STREQ(text, "Volume");
    EXPECT_EQ(names->GetNext(&position, &index, text, sizeof text), S_OK);
    EXPECT_EQ(index, 10);
    EXPECT_STREQ(text, "Pan");
    EXPECT_EQ(names->GetNext(&position, &index, text, sizeof text), S_FALSE);
    // Index 8 lies in the gap between 7 and 10; a missing name is S_FALSE, not an error.
    EXPECT_EQ(names->FindName(8, text, sizeof text), S_FALSE);
    int limit = 0;
    TComPtr<IMfxNameList> rpns;
    ASSERT_EQ(instrument->GetRPNNames(rpns.Receive()), S_OK);
    rpns->GetIndexLimit(&limit);
    EXPECT_EQ(limit, 16383);
    TComPtr<IMfxNameList> notes;
    EXPECT_EQ(instrument->GetNoteNames(0, 3, notes.Receive()), S_FALSE) << "success, as hosts expect it";
    EXPECT_TRUE(notes);
}

}  // namespace
}  // namespace VireoExt::DXPlugin
