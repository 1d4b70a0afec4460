/*
 * Checks who hears an event, in which order, and what happens when listeners join, leave or die
 * while events are being delivered. Recorders write "name:id" into the fixture's journal, and
 * their optional reactions call back into the dispatcher from inside a delivery. The order cases
 * share one parameterised test that starts with listeners a, b and c and compares the whole
 * journal. The later tests cover events with a payload, closures that do not fit the event, and a
 * dispatcher that ends before its listeners.
 */
#include "engine/core/QCEventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Writes "name:id" into a shared journal for every event it hears, then runs its reaction.
struct Recorder : gListener {
    Recorder(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}

    std::string name;
    std::vector<std::string>& journal;
    // Keyed by event id; an id without a reaction holds an empty function, which must be tested
    // before it is called.
    std::map<int32_t, std::function<void()>> reactions;
};

// A closure here carries only a pointer and a plain function, so the event id is fixed as a
// template argument; that is how the journal can name it. HearId passes a Recorder pointer, which
// makes the cast back from void exact.
template <int32_t Id>
void OnId(void* self) {
    auto* recorder = static_cast<Recorder*>(self);
    // The entry is written before the reaction runs, so an outer event precedes the nested ones it
    // causes, as in "a:1" before "c:7".
    recorder->journal.push_back(recorder->name + ":" + std::to_string(Id));
    if (auto& reaction = recorder->reactions[Id]) reaction();
}

template <int32_t Id>
void HearId(Recorder& recorder, std::function<void()> reaction = {}) {
    // A second call for the same id replaces the reaction. The order cases use this to give one
    // recorder a reaction after all of them were set up alike, and each delivery still writes one
    // entry.
    recorder.reactions[Id] = std::move(reaction);
    recorder.Listen(Id, Closure<>{&recorder, &OnId<Id>});
}

struct DispatcherTest : ::testing::Test {
    QCEventDispatcher dispatcher;
    std::vector<std::string> journal;

    // The caller owns the recorder while the dispatcher holds a bare pointer to it. Recorders
    // local to a test body end before the fixture's dispatcher and journal do.
    std::unique_ptr<Recorder> Make(const std::string& name) {
        auto recorder = std::make_unique<Recorder>(name, journal);
        dispatcher.AddListener(recorder.get());
        return recorder;
    }
};

using Journal = std::vector<std::string>;

TEST_F(DispatcherTest, ImmediateDeliveryFollowsRegistrationOrder) {
    auto a = Make("a"), b = Make("b"), c = Make("c");
    HearId<1>(*a);
    HearId<1>(*c);
    HearId<2>(*b);
    dispatcher.Dispatch(1);
    dispatcher.Dispatch(2);
    dispatcher.Dispatch(3);  // nobody hears it
    EXPECT_EQ(journal, (Journal{"a:1", "c:1", "b:2"}));
}

TEST_F(DispatcherTest, QueuedEventsWaitAndKeepTheirOrder) {
    auto a = Make("a");
    HearId<5>(*a);
    HearId<6>(*a);
    dispatcher.Dispatch(5, true);
    dispatcher.Dispatch(6, true);
    dispatcher.Dispatch(5, true);
    EXPECT_TRUE(journal.empty());
    dispatcher.DispatchQueued();
    EXPECT_EQ(journal, (Journal{"a:5", "a:6", "a:5"}));
    journal.clear();
    dispatcher.DispatchQueued();  // the queue was emptied
    EXPECT_TRUE(journal.empty());
}

TEST_F(DispatcherTest, EventQueuedByACallbackIsDeliveredInTheSameDrain) {
    auto a = Make("a");
    // The 6 is queued while the queue is already being emptied; the single DispatchQueued call
    // below must pick it up too.
    HearId<5>(*a, [&] { dispatcher.Dispatch(6, true); });
    HearId<6>(*a);
    dispatcher.Dispatch(5, true);
    dispatcher.DispatchQueued();
    EXPECT_EQ(journal, (Journal{"a:5", "a:6"}));
}

TEST_F(DispatcherTest, RegisteringTwiceLeavesOneEntry) {
    auto a = Make("a");
    // Make has already registered this listener, so this is the second time. A duplicate entry
    // would show up as a second "a:1".
    dispatcher.AddListener(a.get());
    HearId<1>(*a);
    dispatcher.Dispatch(1);
    EXPECT_EQ(dispatcher.Listeners().size(), 1u);
    EXPECT_EQ(journal, (Journal{"a:1"}));
}

TEST_F(DispatcherTest, RemovingAnUnknownListenerDoesNothing) {
    auto a = Make("a");
    Recorder stranger("x", journal);
    dispatcher.RemoveListener(&stranger);
    dispatcher.RemoveListener(nullptr);
    EXPECT_EQ(dispatcher.Listeners(), std::vector<gListener*>{a.get()});
}

// Delivery orders while listeners join and leave during deliveries, immediate, queued and nested.
struct OrderCase {
    const char* name;
    // The case gets the owning vector by reference, so it can destroy a recorder or store a late
    // one that has to live through the later dispatches.
    std::function<void(DispatcherTest&, std::vector<std::unique_ptr<Recorder>>&)> run;
    Journal expected;
};

// GoogleTest finds this overload by its name and prints the case name when a test fails, rather
// than the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class DeliveryOrder : public DispatcherTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DeliveryOrder, EachListenerHearsWhatItShould) {
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (const char* name : {"a", "b", "c"}) recorders.push_back(Make(name));
    GetParam().run(*this, recorders);
    EXPECT_EQ(journal, GetParam().expected);
}

const OrderCase kOrderCases[] = {
    {"SelfRemovalStillLetsOthersHearAndKeepsTheBatch",
     [](DispatcherTest& t, auto& r) {
         for (auto& x : r) {
             HearId<1>(*x);
             HearId<2>(*x);
         }
         Recorder* b = r[1].get();
         // The removal waits until the whole queued batch is done, so b still hears 2. Only the
         // direct Dispatch(1) after the batch goes without it, giving "a:1", "c:1".
         HearId<1>(*b, [&t, b] { t.dispatcher.RemoveListener(b); });
         t.dispatcher.Dispatch(1, true);
         t.dispatcher.Dispatch(2, true);
         t.dispatcher.DispatchQueued();
         t.dispatcher.Dispatch(1);
     },
     {"a:1", "b:1", "c:1", "a:2", "b:2", "c:2", "a:1", "c:1"}},
    {"ListenerAddedDuringDeliveryHearsOnlyTheNextEvent",
     [](DispatcherTest& t, auto& r) {
         auto late = std::make_unique<Recorder>("late", t.journal);
         HearId<1>(*late);
         Recorder* added = late.get();
         r.push_back(std::move(late));
         // The first event ends before "late" joins, so it writes "a:1" alone. The second event
         // reaches both, and adding "late" again then changes nothing.
         HearId<1>(*r[0], [&t, added] { t.dispatcher.AddListener(added); });
         t.dispatcher.Dispatch(1);
         t.dispatcher.Dispatch(1);
     },
     {"a:1", "a:1", "late:1"}},
    {"NestedDeliveryKeepsChangesPendingUntilTheOutermostEnds",
     [](DispatcherTest& t, auto& r) {
         for (auto& x : r) HearId<1>(*x);
         HearId<7>(*r[2]);
         Recorder* b = r[1].get();
         auto late = std::make_unique<Recorder>("late", t.journal);
         HearId<1>(*late);
         HearId<7>(*late);
         Recorder* added = late.get();
         r.push_back(std::move(late));
         // a posts 7 at once; during 7, b leaves and "late" joins. The outer event 1 must still
         // reach b and c and must not reach "late".
         HearId<1>(*r[0], [&t] { t.dispatcher.Dispatch(7); });
         // The end of the nested event 7 must not apply these changes, because event 1 is still
         // going round. They take effect after the first Dispatch(1), so the second one skips b
         // and reaches "late" last, for 7 as well as for 1.
         HearId<7>(*r[2], [&t, b, added] {
             t.dispatcher.RemoveListener(b);
             t.dispatcher.AddListener(added);
         });
         t.dispatcher.Dispatch(1);
         t.dispatcher.Dispatch(1);
     },
     {"a:1", "c:7", "b:1", "c:1", "a:1", "c:7", "late:7", "c:1", "late:1"}},
    {"ListenerDestroyedInItsOwnCallbackHearsNothingMore",
     [](DispatcherTest& t, auto& r) {
         for (auto& x : r) {
             HearId<1>(*x);
             HearId<2>(*x);
         }
         // Destruction differs from RemoveListener: b is not called again even within the running
         // batch, so event 2 gives "a:2", "c:2", while c still hears event 1.
         HearId<1>(*r[1], [&r] { r[1].reset(); });
         t.dispatcher.Dispatch(1, true);
         t.dispatcher.Dispatch(2, true);
         t.dispatcher.DispatchQueued();
         t.dispatcher.Dispatch(2);
     },
     {"a:1", "b:1", "c:1", "a:2", "c:2", "a:2", "c:2"}},
    {"JoinedAndLeftWithinOneDeliveryNeverJoins",
     [](DispatcherTest& t, auto& r) {
         HearId<1>(*r[0]);
         auto late = std::make_unique<Recorder>("late", t.journal);
         HearId<1>(*late);
         Recorder* added = late.get();
         r.push_back(std::move(late));
         // One removal must cancel both pending additions. If one survived, the second Dispatch
         // would write "late:1".
         HearId<1>(*r[0], [&t, added] {
             t.dispatcher.AddListener(added);
             t.dispatcher.AddListener(added);
             t.dispatcher.RemoveListener(added);
         });
         t.dispatcher.Dispatch(1);
         t.dispatcher.Dispatch(1);
     },
     {"a:1", "a:1"}},
    {"LeftAndJoinedAgainWithinOneDeliveryStays",
     [](DispatcherTest& t, auto& r) {
         Recorder* b = r[1].get();
         HearId<1>(*b);
         // The later call wins over the pending removal, so b hears both the current event and the
         // next one, once each.
         HearId<1>(*r[0], [&t, b] {
             t.dispatcher.RemoveListener(b);
             t.dispatcher.AddListener(b);
         });
         t.dispatcher.Dispatch(1);
         t.dispatcher.Dispatch(1);
     },
     {"a:1", "b:1", "a:1", "b:1"}},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Listeners, DeliveryOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, TypedDeliveriesPassTheirPayload) {
    struct Typed : gListener {
        std::vector<std::string> got;
        void OnText(std::string text) {
            // Each listener must get its own string. If the text were shared, the second listener
            // would record "buy!!" instead of "buy!".
            text += "!";  // its own copy
            got.push_back(text);
        }
        void OnProperty(std::string name, QCProperty* property) {
            got.push_back(name + (property == nullptr ? "=null" : "=set"));
        }
        void OnPair(int32_t x, float y) { got.push_back(std::to_string(x) + "/" + std::to_string(int(y))); }
    };
    Typed first, second;
    for (Typed* t : {&first, &second}) {
        dispatcher.AddListener(t);
        t->Listen(gListener::kString, Closure<std::string>::Of<&Typed::OnText>(t));
        t->Listen(gListener::kPropertyChanged,
                  Closure<std::string, QCProperty*>::Of<&Typed::OnProperty>(t));
        t->Listen(40, Closure<int32_t, float>::Of<&Typed::OnPair>(t));
    }
    dispatcher.DispatchString("buy");
    dispatcher.DispatchPropertyChanged("coins", nullptr);
    // The template arguments are spelled out so that the payload types match the closure
    // registered for 40. OnPair cuts 4.5 down to 4, which gives "3/4".
    dispatcher.DispatchWith<int32_t, float>(40, 3, 4.5f);
    const Journal expected{"buy!", "coins=null", "3/4"};
    EXPECT_EQ(first.got, expected);
    EXPECT_EQ(second.got, expected);
}

TEST_F(DispatcherTest, CallbackOfTheWrongSignatureIsSkipped) {
    auto a = Make("a");
    int calls = 0;
    // The string event carries a std::string but this closure takes an int32_t. Calling it anyway
    // would read the argument as the wrong type, so delivery has to compare signatures first.
    a->Listen(gListener::kString, Closure<int32_t>{&calls, [](void* c, int32_t) { ++*static_cast<int*>(c); }});
    HearId<1>(*a);
    dispatcher.DispatchString("text");
    dispatcher.Dispatch(1);
    // The mismatch also counts the other way round: the event has a payload and the closure takes
    // none, so the journal keeps its single "a:1".
    dispatcher.DispatchWith<int32_t>(1, 5);  // 1 holds a closure without payload
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(journal, (Journal{"a:1"}));
}

TEST_F(DispatcherTest, ClosureWithoutFunctionIsSilent) {
    auto a = Make("a");
    a->Listen(1, Closure<>{});
    dispatcher.Dispatch(1);
    EXPECT_TRUE(journal.empty());
}

// A dispatcher that ends first leaves its listeners registered nowhere: they may join another,
// hear exactly its events and are forgotten there when they end. The end of one that joined no
// other must not reach the dispatcher that is gone (the sanitizer build sees such a reach).
TEST(Listener, OutlivingItsDispatcherLeavesItFreeToJoinAnother) {
    Journal journal;
    Recorder lone("lone", journal);
    auto a = std::make_unique<Recorder>("a", journal);
    Recorder b("b", journal);
    // Closures are stored in the listener, not in a dispatcher, so they can be set before any
    // dispatcher exists and still work in the second one.
    for (Recorder* recorder : {&lone, a.get(), &b}) HearId<1>(*recorder);
    {
        QCEventDispatcher first;
        for (Recorder* recorder : {&lone, a.get(), &b}) first.AddListener(recorder);
        first.Dispatch(1);
    }
    QCEventDispatcher second;
    // b joins before a this time, and the second dispatcher follows its own order: "b:1", "a:1".
    second.AddListener(&b);
    second.AddListener(a.get());
    second.Dispatch(1);
    a.reset();
    second.Dispatch(1);
    EXPECT_EQ(journal, (Journal{"lone:1", "a:1", "b:1", "b:1", "a:1", "b:1"}));
    EXPECT_EQ(second.Listeners(), std::vector<gListener*>{&b});
}
}  // namespace
