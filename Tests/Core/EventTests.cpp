/*
 * Notifies event providers and checks which listeners ran and in what order. The typed tests share
 * a fixture whose listeners append their letters to one string, while B also runs an action given
 * by the test, so that a nested notification, a disconnection, the end of the provider or an
 * exception falls into the middle of the walk. They run for two kinds of provider, with short and
 * with long lists. The plain tests after them check what argument providers, pointers and
 * observable values announce.
 */
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/Slowdown.h"
#include "Vireo/Core/Capture.h"
#include "Vireo/Core/Connect.h"
#include "Vireo/Core/Enable.h"
#include "Vireo/Core/Value.h"
#include "Vireo/System/MTEventProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

namespace Vireo::Core {
namespace {

using Testing::CEventCounter;

/// Listeners A, B and C on one provider; B does something more, once.
template <class TProvider>
class EventProvider : public ::testing::Test {
protected:
    EventProvider()
    {
        for (const char name : {'A', 'B', 'C'})
            Listen(name);
    }

    void Listen(char iName)
    {
        // Forty letters are more than the usual small-string buffer holds, so the name lies on the
        // heap, and a callable destroyed too early would read freed memory.
        mConnections[iName] = mProvider->Connect([this, name = std::string(40, iName)] {
            if (name[0] == 'B' && mInB) {
                mOrder += 'B';
                // Takes the action out before running it, so that no later call of B can start it
                // again.
                std::exchange(mInB, nullptr)();
                // The callable must outlive whatever that did to it.
                EXPECT_EQ(name.back(), 'B');
                return;
            }
            mOrder += name[0];
        });
    }

    std::string Run(std::function<void()> iInB = nullptr)
    {
        mInB = std::move(iInB);
        mProvider->Notify();
        return std::exchange(mOrder, "");
    }

    // Declared before the connections and therefore destroyed after them, unless a test resets it
    // earlier.
    std::unique_ptr<TProvider> mProvider = std::make_unique<TProvider>();
    std::map<char, CConnection> mConnections;
    std::function<void()> mInB;
    std::string mOrder;
};

/// A provider whose list is long before the fixture's listeners come: long lists keep their listeners otherwise.
template <class TProvider>
class TLongProvider : public TProvider {
public:
    TLongProvider() { Pad(); }
    // A copied provider brings no listeners along, so the copy needs a hundred idle ones of its
    // own.
    TLongProvider(const TLongProvider& iOther) : TProvider(iOther) { Pad(); }
    TLongProvider& operator=(const TLongProvider& iOther)
    {
        // mIdle is left out: its connections belong to this object's own list, which an assignment
        // keeps.
        TProvider::operator=(iOther);
        return *this;
    }

private:
    void Pad()
    {
        for (int i = 0; i < 100; ++i)
            mIdle.push_back(this->Connect([] {}));
    }

    std::vector<CConnection> mIdle;
};

using Providers = ::testing::Types<CEventProvider, System::CMTEventProvider, TLongProvider<CEventProvider>,
                                   TLongProvider<System::CMTEventProvider>>;
TYPED_TEST_SUITE(EventProvider, Providers);

TYPED_TEST(EventProvider, SkipsTheListenerThatIsRunning)
{
    // A and B run, B's nested notification runs A and C but not B, and then the outer walk goes on
    // to C: AB, AC, C.
    EXPECT_EQ(this->Run([&] { this->mProvider->Notify(); }), "ABACC");
    EXPECT_EQ(this->Run(), "ABC");
}

TYPED_TEST(EventProvider, ListenersMayComeAndGoDuringANotification)
{
    // D joins during the walk and is still heard in it. C, dropped by B before its turn, is not. B
    // dropping itself has already written its letter and is missing only from the next run.
    EXPECT_EQ(this->Run([&] { this->Listen('D'); }), "ABCD");
    EXPECT_EQ(this->Run([&] { this->mConnections.erase('C'); }), "ABD");
    EXPECT_EQ(this->Run([&] { this->mConnections.erase('B'); }), "ABD");
    EXPECT_EQ(this->Run(), "AD");
}

TYPED_TEST(EventProvider, AListenerMayDestroyTheProvider)
{
    EXPECT_TRUE(this->mConnections['A'].IsConnected());
    // C goes with the provider, so the walk ends after B, and Notify has to return without
    // touching the destroyed object. The connections outlive it and must then report that they are
    // disconnected.
    EXPECT_EQ(this->Run([&] { this->mProvider.reset(); }), "AB");
    EXPECT_FALSE(this->mConnections['A'].IsConnected());
}

TYPED_TEST(EventProvider, AThrowingListenerRunsAgainNextTime)
{
    EXPECT_THROW(this->Run([] { throw std::bad_alloc(); }), std::bad_alloc);
    // The exception left Run before it emptied mOrder, which still holds "AB".
    this->mOrder.clear();
    // B must not stay marked as running after its exception, or this walk would skip it as a
    // nested one does.
    EXPECT_EQ(this->Run(), "ABC");
}

TYPED_TEST(EventProvider, CopiesTakeNoListeners)
{
    const TypeParam copy = *this->mProvider;
    // Run does not clear the order first, so a listener taken over by the copy would put extra
    // letters in front of "ABC".
    copy.Notify();
    *this->mProvider = copy;
    EXPECT_EQ(this->Run(), "ABC");
}

// A skin connects thousands of widgets to one value and drops them one by one: each must leave without a look at all
// the others, whether it goes between notifications or during one.
TYPED_TEST(EventProvider, ThousandsOfListenersLeaveOneByOneInLinearTime)
{
    constexpr int kCount = 20000;
    TypeParam& provider = *this->mProvider;
    int runs = 0;
    std::vector<CConnection> connections;
    // Connected before the others, so that it runs first and can drop them ahead of their turn. It
    // reads the vector only when notified and may be connected while that is still empty.
    CConnection sweeper = provider.Connect([&] {
        for (CConnection& connection : connections)
            connection.Disconnect();
    });
    this->mConnections.clear();
    // A deque leaves its elements in place as it grows, so the connected commands keep their
    // addresses.
    std::deque<CCommand> commands;
    for (int i = 0; i < kCount; ++i) {
        connections.push_back(provider.Connect([&] { ++runs; }));
        provider.Connect(commands.emplace_back([&] { ++runs; }));
    }
    // The first command is now listed twice, yet the single Disconnect below must drop both
    // entries for runs to stay zero.
    provider.Connect(commands.front());
    const auto start = std::chrono::steady_clock::now();
    // Drops 19999, 19997 and so on down to 1. The even half, connections[0] included, is left for
    // the sweeper.
    for (int i = kCount - 1; i >= 0; i -= 2)
        connections[i].Disconnect();
    for (const CCommand& command : commands)
        provider.Disconnect(command);
    // The first listener drops the other half while the walk stands on them: none of them runs.
    provider.Notify();
    // The sweeper now disconnects connections that are already gone, which must do nothing.
    provider.Notify();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(sweeper.IsConnected());
    EXPECT_FALSE(connections[0].IsConnected());
    EXPECT_LT(elapsed.count(), 0.25 * Testing::kSlowdown);
}

TEST(ArgEventProvider, ACommandConnectedTwiceRunsTwiceAndLeavesAtOnce)
{
    TArgEventProvider<int&> provider;
    TArgCommand<int&> increment([](int& ioCount) { ++ioCount; });
    provider.Connect(increment);
    provider.Connect(increment);
    int count = 0;
    provider.Notify(count);
    // One call removes both entries: the first notification counts to 2 and the second adds
    // nothing.
    provider.Disconnect(increment);
    provider.Notify(count);
    EXPECT_EQ(count, 2);
}

TEST(ConnectablePointer, AnnouncesTheOldAndThenTheNewObject)
{
    int before = 1;
    int after = 2;
    TConnectablePointer<int> pointer(&before);
    std::vector<int> seen;
    CConnections connections;
    // The later event gets its listener first, so the order seen cannot come from the order of
    // connecting. A minus sign marks the old object: -1 before the change, then 2 after it.
    connections += pointer.GetAfterChangeEventProvider().Connect([&] { seen.push_back(*pointer.Get()); });
    connections += pointer.GetBeforeChangeEventProvider().Connect([&] { seen.push_back(-*pointer.Get()); });
    pointer.Connect(after);
    connections.Disconnect();
    pointer.Connect(before);
    EXPECT_EQ(seen, (std::vector{-1, 2}));
}

TEST(Observables, NotifyOnlyOnARealChange)
{
    TValue<float> value(1);
    CEventCounter changes(value.GetValueChangedEventProvider());
    // Starting from 1, the three changes are the first 2 and both NANs: NAN is unequal even to
    // itself, so setting it again counts as a change.
    for (const float next : {1.0f, 2.0f, 2.0f, NAN, NAN})
        value.SetValue(next);
    EXPECT_EQ(changes.GetCount(), 3);

    CEnable enable;
    CEventCounter switches(enable.GetEnabledChangedEventProvider());
    for (const bool next : {true, false, false})
        enable.SetEnabled(next);
    EXPECT_EQ(switches.GetCount(), 1);

    CCapture capture;
    CEventCounter begins(capture.GetBeginCaptureEventProvider());
    CEventCounter ends(capture.GetEndCaptureEventProvider());
    capture.BeginCapture();
    capture.BeginCapture();
    // Captures do not nest: one end closes two begins, and the second end has nothing left to
    // announce.
    capture.EndCapture();
    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture();
    EXPECT_EQ(begins.GetCount(), 1);
    EXPECT_EQ(ends.GetCount(), 1);
}

}  // namespace
}  // namespace Vireo::Core
