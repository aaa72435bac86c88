// The bus: subscription bookkeeping, raises that change their own channel,
// nested raises, the 22 channels' independence and the lifetime safety net.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Scene.h"

using System::Channel;
using System::GameEvents;
using System::GameStates;

namespace {

// The log shared by the handlers below. Comparing it as a whole checks which handlers ran, how
// often and in what order.
std::vector<std::string> runs;

// Two methods on a named object let a test vary the object and the operation separately: listener
// "1" logs "1A" or "1B".
struct Listener {
    std::string name;
    void A(int) { runs.push_back(name + "A"); }
    void B(int) { runs.push_back(name + "B"); }
};

void FreeHandler(int) {
    runs.push_back("F");
}

// The channels of GameEvents are static and outlive a test, so they are emptied on both sides of
// it. Channels declared inside a test need no such care.
struct GameEventsTest : ::testing::Test {
    void SetUp() override {
        runs.clear();
        GameEvents::ClearAll();
    }
    // By now the locals of the test body are gone while handlers may still point at them. Clearing
    // drops those handlers before another raise can reach them.
    void TearDown() override { GameEvents::ClearAll(); }
};

// "+1A" subscribes listener 1's A, "-2B" unsubscribes listener 2's B, "+F"/"-F" the free function.
struct BookkeepingCase {
    // Steps are separated by blanks and run from left to right on a new channel.
    const char* steps;
    // The log entries joined by single blanks; empty when no handler is left.
    const char* expectedRuns;  // one raise after the steps
};

// Found by the test framework through the argument's namespace, so a case is shown by its steps.
void PrintTo(const BookkeepingCase& c, std::ostream* os) {
    *os << '"' << c.steps << '"';
}

class GameEventsBookkeeping : public GameEventsTest,
                              public ::testing::WithParamInterface<BookkeepingCase> {};

TEST_P(GameEventsBookkeeping, RaiseRunsWhatTheStepsLeft) {
    Channel<int> channel;
    Listener one{"1"}, two{"2"};
    std::istringstream steps(GetParam().steps);
    for (std::string step; steps >> step;) {
        bool add = step[0] == '+';
        // The free function has to be handled first: "+F" has no third character, and the method
        // choice below would take it for B.
        if (step[1] == 'F') {
            add ? channel.Subscribe(&FreeHandler) : channel.Unsubscribe(&FreeHandler);
            continue;
        }
        // Any digit but 1 selects listener 2, and any letter but A selects B, so the cases must
        // keep to these.
        Listener* who = step[1] == '1' ? &one : &two;
        auto method = step[2] == 'A' ? &Listener::A : &Listener::B;
        add ? channel.Subscribe(who, method) : channel.Unsubscribe(who, method);
    }
    channel.Raise(7);
    std::string joined;
    for (auto& r : runs) joined += (joined.empty() ? "" : " ") + r;
    EXPECT_EQ(joined, GetParam().expectedRuns) << "steps: " << GetParam().steps;
}

// The order of the result shows which duplicate went. "+1A +1B +1A -1A" builds 1A 1B 1A, and
// dropping the last leaves "1A 1B"; dropping the first would leave "1B 1A". The free function case
// works the same way with F 1A F.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameEventsBookkeeping,
    ::testing::Values(
        BookkeepingCase{"", ""},
        BookkeepingCase{"+1A +1A", "1A 1A"},                 // a duplicate runs once per occurrence
        BookkeepingCase{"+1A +1A -1A", "1A"},                // one unsubscription leaves one
        BookkeepingCase{"-1A", ""},                          // never subscribed: nothing changes
        BookkeepingCase{"+1A -1B -2A", "1A"},                // other operation / other object
        BookkeepingCase{"+1A +1B +1A -1A", "1A 1B"},         // the LAST occurrence goes
        BookkeepingCase{"+1A +2A +1A +2A -1A", "1A 2A 2A"},  // equality needs both parts
        BookkeepingCase{"+1A -1A -1A +1B", "1B"},            // removing past empty is harmless
        BookkeepingCase{"+F +1A +F -F", "F 1A"}));           // free functions follow the same rules

// A listener that changes the channel it is being run by.
struct Meddler {
    // The tests fill these three fields by position, so their order matters. The channel has to be
    // the one Run is subscribed to, or the change would not happen during its own raise.
    Channel<int>* channel = nullptr;
    Listener* other = nullptr;
    bool add = true;
    void Run(int) {
        runs.push_back("M");
        if (add)
            channel->Subscribe(other, &Listener::A);
        else
            channel->Unsubscribe(other, &Listener::A);
    }
};

// A raise runs the handlers that were there when it began. The first raise therefore logs M alone
// although L is subscribed by its end, and the second logs M and one LA although L is by then
// subscribed twice.
TEST_F(GameEventsTest, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
    Channel<int> channel;
    Listener late{"L"};
    Meddler m{&channel, &late, true};
    channel.Subscribe(&m, &Meddler::Run);
    channel.Raise(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"M"}));
    runs.clear();
    channel.Raise(2);  // M adds L once more; only the one added last time runs now
    EXPECT_EQ(runs, (std::vector<std::string>{"M", "LA"}));
}

// The meddler is subscribed before its victim, so the removal happens while the victim is still
// waiting for its turn. In the other order the test would prove nothing.
TEST_F(GameEventsTest, HandlerRemovedDuringARaiseStillRunsInIt) {
    Channel<int> channel;
    Listener victim{"V"};
    Meddler m{&channel, &victim, false};
    channel.Subscribe(&m, &Meddler::Run);
    channel.Subscribe(&victim, &Listener::A);
    channel.Raise(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"M", "VA"}));
    runs.clear();
    channel.Raise(2);
    EXPECT_EQ(runs, (std::vector<std::string>{"M"}));
}

TEST_F(GameEventsTest, ClearingDuringARaiseFinishesThatRaise) {
    Channel<int> channel;
    Listener after{"2"};
    // This handler empties the channel that is running it, itself included, with another handler
    // still to come.
    channel.SubscribeCallable(&runs, [&](int) {
        runs.push_back("clear");
        channel.Clear();
    });
    channel.Subscribe(&after, &Listener::A);
    channel.Raise(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"clear", "2A"}));
    runs.clear();
    channel.Raise(2);
    EXPECT_TRUE(runs.empty());
}

// Raises the same channel from inside its handler down to depth 3.
struct Recursor {
    Channel<int>* channel;
    void Run(int depth) {
        runs.push_back("in" + std::to_string(depth));
        // The argument carries the depth, so a raise of 1 leads to raises of 2 and 3 and then
        // stops.
        if (depth < 3) channel->Raise(depth + 1);
        runs.push_back("out" + std::to_string(depth));
    }
};

// The tail is subscribed once but runs once for each of the three raises. The raise of 3 finishes
// first with in3, out3, TA; only then does the handler at depth 2 go on to out2, followed by that
// raise's own TA, and the same again for depth 1.
TEST_F(GameEventsTest, NestedRaisesCompleteBeforeTheOuterHandlerGoesOn) {
    Channel<int> channel;
    Recursor r{&channel};
    Listener tail{"T"};
    channel.Subscribe(&r, &Recursor::Run);
    channel.Subscribe(&tail, &Listener::A);
    channel.Raise(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"in1", "in2", "in3", "out3", "TA", "out2", "TA",
                                              "out1", "TA"}));
}

// The inner entry lies between "before" and "after", which shows that a raise calls its handlers
// at once and does not queue them.
TEST_F(GameEventsTest, ARaiseOfAnotherChannelInsideAHandlerRunsInPlace) {
    Listener inner{"I"};
    GameEvents::darkCover.Subscribe(&inner, &Listener::A);
    GameEvents::gameChangeState.SubscribeCallable(&runs, [](GameStates) {
        runs.push_back("before");
        GameEvents::darkCover.Raise(1);
        runs.push_back("after");
    });
    GameEvents::gameChangeState.Raise(GameStates::Dialog);
    EXPECT_EQ(runs, (std::vector<std::string>{"before", "IA", "after"}));
}

// The values differ from one another, so swapped arguments would change the text. The float reads
// 0.500000 because to_string writes six decimals.
TEST_F(GameEventsTest, HandlersTakeTheArgumentsInOrderByValueOrReference) {
    struct Roller {
        std::string seen;
        void Roll(const std::string& a, int b, float c, std::string d, const std::string& e,
                  std::string f, const std::string& g) {
            seen = a + "|" + std::to_string(b) + "|" + std::to_string(c) + "|" + d + "|" + e + "|" +
                   f + "|" + g;
        }
    } roller;
    GameEvents::rollPointStart.Subscribe(&roller, &Roller::Roll);
    GameEvents::rollPointStart.Raise("a", 2, 0.5f, "d", "e", "f", "g");
    EXPECT_EQ(roller.seen, "a|2|0.500000|d|e|f|g");
}

// ---- the 22 channels ----------------------------------------------------------

struct ChannelEntry {
    std::string name;
    // The counter's address is kept by the subscription, so it must stay valid for as long as the
    // channel may be raised.
    std::function<void(int* hits)> watch;  // subscribe a counter
    std::function<void()> raise;
};

// The argument types are deduced from the channel alone. Without type_identity_t, "a" or nullptr
// would be deduced as types of their own and clash with the channel's.
template <class... A>
ChannelEntry Entry(std::string name, Channel<A...>& channel, std::type_identity_t<A>... args) {
    // The channel is captured by reference and the arguments are copied, so an entry can be raised
    // long after this call returns. The counting handler ignores what it is given.
    return {std::move(name),
            [&channel](int* hits) { channel.SubscribeCallable(hits, [hits](A...) { ++*hits; }); },
            [&channel, args...] { channel.Raise(args...); }};
}

std::vector<ChannelEntry> AllChannels() {
    using G = GameEvents;
    // The argument values are arbitrary, since the counters do not look at them. A channel added
    // here also needs the expected size below raised.
    return {
        Entry("enterScene", G::enterScene),
        Entry("gameChangeState", G::gameChangeState, GameStates::Explore),
        Entry("updateItemInterface", G::updateItemInterface),
        Entry("updateRoleDataInterface", G::updateRoleDataInterface),
        Entry("updateDialogBox", G::updateDialogBox),
        Entry("updateDialogItem", G::updateDialogItem),
        Entry("updateDialogRoleData", G::updateDialogRoleData),
        Entry("findTheEvent", G::findTheEvent, nullptr),
        Entry("updateEvents", G::updateEvents),
        Entry("updateDialogSelection", G::updateDialogSelection),
        Entry("rollPointStart", G::rollPointStart, "a", 1, 2.f, "b", "c", "d", "e"),
        Entry("gameReset", G::gameReset),
        Entry("roleUniqueMap", G::roleUniqueMap, "a", "b"),
        Entry("darkCover", G::darkCover, 1),
        Entry("noCover", G::noCover, 1),
        Entry("forceClickDialog", G::forceClickDialog),
        Entry("updateTask", G::updateTask, "t"),
        Entry("showIllustration", G::showIllustration, "p", true),
        Entry("currentLineOver", G::currentLineOver, true),
        Entry("triggerFunc", G::triggerFunc),
        Entry("unlockMap", G::unlockMap),
        Entry("updateBadge", G::updateBadge, nullptr),
    };
}

TEST_F(GameEventsTest, EachRaiseReachesOnlyItsOwnChannel) {
    std::vector<ChannelEntry> channels = AllChannels();
    ASSERT_EQ(channels.size(), 22u);
    // Sized once and not resized afterwards, because the handlers hold the addresses of its
    // elements.
    std::vector<int> hits(channels.size(), 0);
    for (std::size_t i = 0; i < channels.size(); ++i) channels[i].watch(&hits[i]);
    for (std::size_t raised = 0; raised < channels.size(); ++raised) {
        // Starts each round from zero in place, so a hit from an earlier raise cannot count for
        // this one.
        std::fill(hits.begin(), hits.end(), 0);
        channels[raised].raise();
        for (std::size_t i = 0; i < channels.size(); ++i)
            EXPECT_EQ(hits[i], i == raised ? 1 : 0)
                << "raising " << channels[raised].name << ", counting " << channels[i].name;
    }
}

// Raises three channels that have no handler while the other nineteen are watched. The raises must
// be harmless, and no counter may move.
TEST_F(GameEventsTest, RaisingChannelsThatNobodyRaisesDoesNothing) {
    std::vector<ChannelEntry> channels = AllChannels();
    const std::vector<std::string> unused{"updateRoleDataInterface", "rollPointStart",
                                          "roleUniqueMap"};
    auto isUnused = [&](const std::string& n) {
        return std::find(unused.begin(), unused.end(), n) != unused.end();
    };
    std::vector<int> hits(channels.size(), 0);
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (!isUnused(channels[i].name)) channels[i].watch(&hits[i]);
    for (auto& c : channels)
        if (isUnused(c.name)) c.raise();
    EXPECT_EQ(hits, std::vector<int>(channels.size(), 0));
}

// ---- components ------------------------------------------------------------------

int forgetfulRuns = 0;

// Subscribes when active and never unsubscribes: the mistake the safety net covers.
class Forgetful : public Engine::Component {
    BB_COMPONENT(Forgetful)
  public:
    // Counts in a global, which can still be read once the component is gone.
    void Heard() { ++forgetfulRuns; }

  protected:
    void OnEnable() override { GameEvents::unlockMap.Subscribe(this, &Forgetful::Heard); }
};
// The component has no fields or operations to describe.
void Forgetful::Describe(Engine::TypeBuilder<Forgetful>&) {}

// The count goes 1, 2, 2, 3: the handler runs while the component lives, still runs while its
// destruction is pending, and stops after the step.
TEST_F(GameEventsTest, AHandlerOfADestroyedComponentIsNeverRun) {
    // The fixture clears the log but not this counter.
    forgetfulRuns = 0;
    Engine::Scene scene;
    Engine::SceneObject* o = scene.CreateObject("forgetful");
    o->AddComponent<Forgetful>();
    GameEvents::unlockMap.Raise();
    EXPECT_EQ(forgetfulRuns, 1);
    scene.Destroy(o);
    GameEvents::unlockMap.Raise();  // destruction completes at the end of the frame
    EXPECT_EQ(forgetfulRuns, 2);
    scene.Step(1 / 60.f);
    GameEvents::unlockMap.Raise();
    EXPECT_EQ(forgetfulRuns, 2);

    // A new component (perhaps at the freed address) is a different handler.
    scene.CreateObject("again")->AddComponent<Forgetful>();
    GameEvents::unlockMap.Raise();
    // Three and not four: the new component alone has heard the raise.
    EXPECT_EQ(forgetfulRuns, 3);
    EXPECT_EQ(GameEvents::unlockMap.Count(), 1u);
}

}  // namespace
